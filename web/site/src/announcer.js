// The game in words, for the status region that screen readers speak: a
// move as a sentence ("knight takes pawn on d5, check") and the whole
// position ("White: king on e1, ...").

const pieceName = { p: 'pawn', n: 'knight', b: 'bishop', r: 'rook', q: 'queen', k: 'king' };
const plural = { p: 'pawns', n: 'knights', b: 'bishops', r: 'rooks', q: 'queens', k: 'kings' };

// move: chess.js's record of a move that has been played.
export function moveInWords(move) {
  let words;
  if (move.flags.includes('k')) words = 'castles kingside';
  else if (move.flags.includes('q')) words = 'castles queenside';
  else {
    words = `${pieceName[move.piece]} ${move.captured ? `takes ${pieceName[move.captured]} on` : 'to'} ${move.to}`;
    if (move.flags.includes('e')) words += ' en passant';
    if (move.promotion) words += `, becomes a ${pieceName[move.promotion]}`;
  }
  if (move.san.endsWith('#')) words += ', checkmate';
  else if (move.san.endsWith('+')) words += ', check';
  return words;
}

// A sentence for the status region: "Tormalind played Nf3: knight to f3. "
export function moveSentence(who, move) {
  return `${who} played ${move.san}: ${moveInWords(move)}. `;
}

// board: chess.js's board() (rows from the 8th rank down); turn: 'white' or 'black'.
export function positionInWords(board, turn) {
  const sides = [];
  for (const [colour, name] of [['w', 'White'], ['b', 'Black']]) {
    const groups = [];
    for (const type of ['k', 'q', 'r', 'b', 'n', 'p']) {
      const squares = board.flat().filter((p) => p && p.color === colour && p.type === type)
        .map((p) => p.square).sort();
      if (squares.length) groups.push(`${squares.length > 1 ? plural[type] : pieceName[type]} ${squares.join(', ')}`);
    }
    sides.push(`${name}: ${groups.join('; ')}.`);
  }
  return `${sides.join(' ')} ${turn === 'white' ? 'White' : 'Black'} to move.`;
}

// A ply of the game as a move is written: "12. e4" for White's, "12… Nf6"
// for Black's. first: the game's first move, {number, blackFirst}.
export function plyLabel(ply, san, { number, blackFirst }) {
  const i = ply - 1 + (blackFirst ? 1 : 0);
  return `${number + Math.floor(i / 2)}${i % 2 ? '\u2026' : '.'} ${san}`;
}

// The move number of a ply (the position after it), counted as moves are.
export function moveNumberOf(ply, { number, blackFirst }) {
  return number + Math.floor((ply - 1 + (blackFirst ? 1 : 0)) / 2);
}
