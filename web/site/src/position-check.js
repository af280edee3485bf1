// Positions given as FEN text: the fields a short FEN leaves out, the
// castling rights the pieces allow, and the reasons a position cannot come
// from a game of chess. Nothing here knows the page.
import { Chess, validateFen } from 'chess.js';

// A castling right needs its king and its rook on their first squares.
const castlingSquares = { K: ['e1', 'h1'], Q: ['e1', 'a1'], k: ['e8', 'h8'], q: ['e8', 'a8'] };

// The board's 64 squares of a FEN's first field: square -> piece letter.
function piecesOf(board) {
  const pieces = new Map();
  board.split('/').forEach((row, i) => {
    let file = 0;
    for (const c of row) {
      if (/\d/.test(c)) { file += Number(c); continue; }
      pieces.set(`${'abcdefgh'[file]}${8 - i}`, c);
      file++;
    }
  });
  return pieces;
}

// The rights of `rights` (KQkq letters, or '-') whose king and rook stand on
// their first squares; '-' when none does.
export function possibleRights(board, rights = 'KQkq') {
  const pieces = piecesOf(board);
  const kept = [...rights].filter((r) => {
    const squares = castlingSquares[r];
    if (!squares) return false;
    const [king, rook] = r === r.toUpperCase() ? ['K', 'R'] : ['k', 'r'];
    return pieces.get(squares[0]) === king && pieces.get(squares[1]) === rook;
  });
  return kept.length ? kept.join('') : '-';
}

// A FEN with its missing fields filled in as usual: White to move, the
// castling rights that the pieces allow, no en passant square, no moves
// towards the fifty, move 1; and castling rights that the pieces do not
// allow dropped. Returns {fen, dropped}: dropped, the rights taken away ('' when none).
export function completeFen(text) {
  const fields = text.trim().split(/\s+/);
  const [board, side = 'w', given] = fields;
  let rights = given;
  if (given === undefined) rights = possibleRights(board);
  else if (/^(-|[KQkq]+)$/.test(given)) rights = possibleRights(board, given.replace('-', ''));
  const dropped = given && rights !== given ? [...given].filter((r) => /[KQkq]/.test(r) && !rights.includes(r)).join('') : '';
  const rest = [fields[3] || '-', fields[4] || '0', fields[5] || '1'];
  return { fen: [board, side, rights, ...rest].join(' '), dropped };
}

// More pieces than a side can have: sixteen in all, eight pawns, and no more
// pieces beyond the first set than pawns have been promoted.
function countProblem(pieces) {
  for (const [name, upper] of [['White', true], ['Black', false]]) {
    const mine = [...pieces.values()].filter((p) => (p === p.toUpperCase()) === upper).map((p) => p.toLowerCase());
    const count = (t) => mine.filter((p) => p === t).length;
    if (mine.length > 16) return `${name} has ${mine.length} pieces; a side has 16 at most`;
    if (count('p') > 8) return `${name} has ${count('p')} pawns; a side has 8 at most`;
    const promoted = Math.max(0, count('q') - 1) + Math.max(0, count('r') - 2) + Math.max(0, count('b') - 2) + Math.max(0, count('n') - 2);
    if (count('p') + promoted > 8) return `${name} has more pieces than its pawns could have become`;
  }
  return null;
}

// chess.js's reasons that need plainer words.
const plainWords = {
  'some pawns are on the edge rows': 'pawns cannot stand on the first or last rank',
  'piece data': 'the board is not 8 rows of 8 squares written with the letters KQRBNP and kqrbnp',
  'illegal en-passant square': 'the en passant square does not fit the position',
  'must contain six': 'it has too many fields',
};

// Why a FEN is no position to play from, in words, or null when it is one:
// the rows, the kings, the pawns on the first or last rank, too many pieces,
// and the side that is not to move standing in check (its king could be taken).
export function positionProblem(fen) {
  const fields = fen.trim().split(/\s+/);
  const valid = validateFen(fields.join(' '));
  if (!valid.ok) {
    const said = valid.error.replace(/^Invalid FEN: /, '');
    return Object.entries(plainWords).find(([start]) => said.startsWith(start))?.[1] || said;
  }
  const counted = countProblem(piecesOf(fields[0]));
  if (counted) return counted;
  fields[1] = fields[1] === 'w' ? 'b' : 'w';
  fields[3] = '-';
  if (new Chess(fields.join(' ')).inCheck()) {
    return `the side not to move (${fields[1] === 'w' ? 'White' : 'Black'}) is in check`;
  }
  return null;
}
