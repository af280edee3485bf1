// The game out of the page and into it: the PGN copied or saved as a file,
// and a PGN or FEN text read for a new game.
import { completeFen } from './position-check.js';
import { Game, positionProblem } from './rules.js';

export async function copyText(text) {
  await navigator.clipboard.writeText(text);
}

export function downloadText(text, filename) {
  const url = URL.createObjectURL(new Blob([text], { type: 'application/x-chess-pgn' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = filename;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const fenShape = /^[pnbrqkPNBRQK1-8]+(\/[pnbrqkPNBRQK1-8]+){7}(\s|$)/;

// A text to import: {startFen, moves} (moves in coordinate text; from a
// PGN also its headers, notes and result, see Game.readPgn; from a FEN the
// castling rights dropped because the pieces do not allow them) or {error}.
// A FEN may leave out the fields after the board (see completeFen).
export function readImport(text) {
  const t = text.trim();
  if (!t) return { error: 'Nothing to import: paste a PGN or a FEN' };
  if (fenShape.test(t)) {
    const { fen, dropped } = completeFen(t);
    const problem = positionProblem(fen);
    return problem ? { error: `That position cannot be played: ${problem}` } : { startFen: fen, moves: [], dropped };
  }
  const game = Game.readPgn(t);
  if (game.error) return { error: `That is neither a PGN nor a FEN that can be played (${game.error})` };
  return game;
}
