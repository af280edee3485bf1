// A game in a link: the address of the page with the game after its '#':
// fen=<the position it began in, when not the start> and moves=<its moves in
// coordinate text, separated by '.'>. Nothing after '#' reaches a server.

// The link of a game: startFen null for the start position; moves in coordinate text.
export function gameLink(base, startFen, moves) {
  const params = new URLSearchParams();
  if (startFen) params.set('fen', startFen);
  if (moves.length) params.set('moves', moves.join('.'));
  return `${base.split('#')[0]}#${params}`;
}

// The game of a link's hash: {startFen, moves} (startFen undefined for the
// start position), or null when the hash holds none.
export function readGameLink(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  if (!params.has('fen') && !params.has('moves')) return null;
  const moves = (params.get('moves') || '').split('.').filter(Boolean);
  if (moves.some((m) => !/^[a-h][1-8][a-h][1-8][qrbn]?$/.test(m))) return null;
  return { startFen: params.get('fen') || undefined, moves };
}
