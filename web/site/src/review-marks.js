// How good each move of a game was, from the engine's score of every
// position: the move's loss is the drop in the mover's expected score, read
// on a logistic curve over the centipawns, so that a pawn thrown away in an
// even position weighs more than one thrown away in a won one. Nothing here
// knows the page; the PGN writer at the end turns the marks into NAGs and
// the scores into [%eval] comments.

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

// The PGN of a reviewed game: the tag pairs of `pgn` (the game's own PGN
// text) and its moves again, each followed by its mark's NAG ($6, $2, $4),
// then a comment with the engine's score of the position after it
// ([%eval 0.35]), any comment the game already has there and a note of a
// hint asked for there. plies[i]: {san, fen} of the (i+1)th move (fen: the
// position after it); number, blackFirst: the first move's number and side;
// notes[p]: {mark, score, comment, hint} for the position after p plies
// (p = 0: before the first move), any of them missing.
export function annotatedPgn(pgn, plies, { number, blackFirst }, notes, result) {
  const tags = pgn.split('\n').filter((line) => /^\[.*\]$/.test(line.trim())).join('\n');
  // The movetext as words that a line is never broken in (an [%eval]
  // command stays whole).
  const words = [];
  const comment = (note) => {
    const parts = [];
    if (note?.score) parts.push(`[%eval ${evalText(note.score)}]`);
    if (note?.comment) parts.push(...note.comment.replace(/[{}]/g, '').split(/\s+/).filter(Boolean));
    if (note?.hint) parts.push(...`A hint was asked for here: ${note.hint}`.split(' '));
    if (parts.length) words.push('{', ...parts, '}');
  };
  comment(notes[0]);
  plies.forEach(({ san }, i) => {
    const black = (i % 2 === 1) !== blackFirst;
    const moveNumber = number + Math.floor((i + (blackFirst ? 1 : 0)) / 2);
    // A number before every White move, and before a Black move that
    // follows a comment or opens the game.
    if (!black) words.push(`${moveNumber}.`);
    else if (i === 0 || words[words.length - 1].endsWith('}')) words.push(`${moveNumber}...`);
    words.push(san);
    const note = notes[i + 1];
    if (note?.mark) words.push(`$${note.mark.nag}`);
    comment(note);
  });
  words.push(result);
  // Lines of at most 80 characters, broken between words.
  const lines = [''];
  for (const word of words) {
    const last = lines.length - 1;
    if (lines[last] && lines[last].length + 1 + word.length > 80) lines.push(word);
    else lines[last] = lines[last] ? `${lines[last]} ${word}` : word;
  }
  return `${tags}\n\n${lines.join('\n')}`;
}
