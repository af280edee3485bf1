// How good each move of a game was, from the engine's score of every
// position: the move's loss is the drop in the mover's expected score, read
// on a logistic curve over the centipawns, so that a pawn thrown away in an
// even position weighs more than one thrown away in a won one. Nothing here
// knows the page; the notes at the end turn the marks into NAGs and the
// scores into [%eval] comments for the game's PGN.

// A score is {cp} in centipawns or {mate} in moves (negative: Black mates),
// from White's side, as the page reads the engine's lines.

// White's winning chances from -1 (Black wins) to 1 (White wins): a mate
// seen is a whole win or loss.
export function winChance(score) {
  if (score.mate !== undefined) return score.mate > 0 ? 1 : -1;
  return 2 / (1 + Math.exp(-0.00368208 * score.cp)) - 1;
}

// The marks, worst first: the least drop in winning chances that earns each,
// its sign in the record and its numeric annotation glyph in PGN.
export const marks = [
  { name: 'blunder', least: 0.3, sign: '??', nag: 4 },
  { name: 'mistake', least: 0.2, sign: '?', nag: 2 },
  { name: 'inaccuracy', least: 0.1, sign: '?!', nag: 6 },
];

export function markOf(loss) {
  return marks.find((m) => loss >= m.least) || null;
}

// The accuracy of a move from 0 to 100 for a drop of `loss` in winning
// chances: 100 for a move that loses nothing, falling off steeply (about
// 65 for a mistake, 50 for a blunder). The curve is over the winning
// percentage (50 + 50 x chances).
export function moveAccuracy(loss) {
  const accuracy = 103.1668 * Math.exp(-0.04354 * (loss * 50)) - 3.1669;
  return Math.max(0, Math.min(100, accuracy));
}

// The verdict on every move of a game from the review of its positions.
// positions[p]: the position after p plies, {win, best} where win is
// White's winning chances there (undefined when unknown) and best the
// engine's move there in coordinate text; moves[i]: the (i+1)th ply's move
// in coordinate text; whiteFirst: whether White made the first move.
// Returns one {mover, loss, mark} a ply (loss null when a score is
// missing), and each side's accuracy (the mean of its moves', or null).
export function judgeMoves(positions, moves, whiteFirst) {
  const plies = moves.map((move, i) => {
    const mover = (i % 2 === 0) === whiteFirst ? 'white' : 'black';
    const before = positions[i]?.win, after = positions[i + 1]?.win;
    if (before === undefined || after === undefined) return { mover, loss: null, mark: null };
    const drop = mover === 'white' ? before - after : after - before;
    // The engine's own choice loses nothing, whatever a search one ply
    // deeper or shallower says of the position after it.
    const loss = move === positions[i].best ? 0 : Math.max(0, drop);
    return { mover, loss, mark: markOf(loss) };
  });
  const accuracy = {};
  for (const side of ['white', 'black']) {
    const own = plies.filter((p) => p.mover === side && p.loss !== null);
    accuracy[side] = own.length ? own.reduce((sum, p) => sum + moveAccuracy(p.loss), 0) / own.length : null;
  }
  return { plies, accuracy };
}

// A score as PGN's [%eval] writes it: pawns from White's side (0.35,
// -1.20) or a mate (#3, #-3).
export function evalText(score) {
  if (score.mate !== undefined) return `#${score.mate}`;
  return (score.cp / 100).toFixed(2);
}

// The notes of a game's moves (by ply, {nags, comments}, as pgn-notes.js
// reads and writes them) with a review's added: each marked move gets its
// mark's NAG in place of any other judgement of the move ($1 to $6), each
// position judged the engine's score as an [%eval] command first in its
// comment (in place of an older one), and each position where a hint was
// asked for a note of it; all in one comment, as chess.js reads no more
// than one after a move. notes: the game's own; marks[p], scores[p] and
// hints[p]: the mark of the move that led to the position after p plies,
// the score there, the hint asked for there (any of them missing).
export function reviewedNotes(notes, { marks, scores, hints }, plies) {
  const out = [];
  for (let p = 0; p <= plies; p++) {
    const own = notes[p] || { nags: [], comments: [] };
    const nags = marks[p] ? [marks[p].nag, ...own.nags.filter((n) => n < 1 || n > 6)] : own.nags;
    const comments = own.comments.map((c) => (scores[p] ? c.replace(/\s*\[%eval [^\]]*\]\s*/g, ' ').trim() : c)).filter(Boolean);
    if (scores[p]) comments.unshift(`[%eval ${evalText(scores[p])}]`);
    if (hints[p]) comments.push(`A hint was asked for here: ${hints[p]}`);
    out.push(nags.length || comments.length ? { nags, comments: comments.length ? [comments.join(' ')] : [] } : undefined);
  }
  return out;
}
