// Reads a move typed by a person, in algebraic form (e4, Nf3, exd5, O-O,
// e8=Q) or in coordinates (e2e4, e7e8q, e1g1), against the position of a
// FEN; chess.js decides what it means and whether it is legal.
import { Chess } from 'chess.js';

const coordinates = /^([a-h][1-8])[-x]?([a-h][1-8])=?([qrbn])?$/;

// Returns {move: {from, to, promotion}} for a legal move, {choose: {from, to}}
// for a pawn's move to the last rank that does not say its new piece, or
// {error} with a sentence for the person.
export function readMoveText(fen, typed) {
  const text = typed.trim().replace(/[+#!?]+$/, '');
  if (!text) return { error: 'Type a move first, for example e4, Nf3, O-O or e2e4.' };
  const chess = new Chess(fen);
  const legal = chess.moves({ verbose: true });
  const found = (m) => (m ? { move: { from: m.from, to: m.to, promotion: m.promotion } } : null);
  const c = coordinates.exec(text.toLowerCase());
  if (c) {
    const [, from, to, piece] = c;
    const targets = legal.filter((m) => m.from === from && m.to === to);
    if (targets.some((m) => m.promotion) && !piece) return { choose: { from, to } };
    const hit = found(targets.find((m) => (m.promotion || undefined) === piece));
    if (hit) return hit;
  }
  const san = text.replace(/^[0o]-[0o]-[0o]$/i, 'O-O-O').replace(/^[0o]-[0o]$/i, 'O-O')
    .replace(/=([qrbn])$/, (_, p) => `=${p.toUpperCase()}`);
  const hit = found(tryMove(chess, san));
  // chess.js reads a pawn's move to the last rank that names no piece
  // (axb8, ab8) as some promotion: the person is to choose it.
  if (hit?.move.promotion && !/[qrbn]$/i.test(san)) return { choose: { from: hit.move.from, to: hit.move.to } };
  if (hit) return hit;
  const promoting = tryMove(chess, `${san}=Q`);
  if (promoting) return { choose: { from: promoting.from, to: promoting.to } };
  if (!c && !/^([KQRBN]?[a-h]?[1-8]?x?[a-h][1-8](=?[QRBNqrbn])?|O-O(-O)?)$/.test(san)) {
    return { error: `"${typed.trim()}" is not a move. Type it like e4, Nf3, exd5, O-O, e8=Q or e2e4.` };
  }
  return { error: `${typed.trim()} is not a legal move here.` };
}

function tryMove(chess, text) {
  try {
    return new Chess(chess.fen()).move(text, { strict: false });
  } catch {
    return null;
  }
}
