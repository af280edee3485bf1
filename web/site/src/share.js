// A game in a link: the address of the page with the game after its '#':
// fen=<the position it began in, when not the start, its fields joined by
// '_'> and moves=<its moves in coordinate text, separated by '.'>, as in
// #fen=8/1P6/8/8/8/6k1/8/4K3_w_-_-_0_1&moves=e1d2.g3g4. Nothing after '#'
// reaches a server.

// The link of a game: startFen null for the start position; moves in coordinate text.
export function gameLink(base, startFen, moves) {
  const parts = [];
  // A FEN's letters, digits, '/' and '-' need no escape in an address.
  if (startFen) parts.push(`fen=${startFen.trim().split(/\s+/).join('_')}`);
  if (moves.length) parts.push(`moves=${moves.join('.')}`);
  return `${base.split('#')[0]}#${parts.join('&')}`;
}

// The game of a link's hash: {startFen, moves} (startFen undefined for the
// start position), or null when the hash holds none.
export function readGameLink(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  if (!params.has('fen') && !params.has('moves')) return null;
  const moves = (params.get('moves') || '').split('.').filter(Boolean);
  if (moves.some((m) => !/^[a-h][1-8][a-h][1-8][qrbn]?$/.test(m))) return null;
  const fen = params.get('fen');
  return { startFen: fen ? fen.replaceAll('_', ' ') : undefined, moves };
}
