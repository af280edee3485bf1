'use strict';
// Reading a PolyGlot opening book: the position key and the book entries.
//
// A PolyGlot key is the exclusive or of 64-bit numbers from a published
// table of 781: one for every (piece, square), one for each castling right
// still held, one for the en passant file, and one when White is to move.
// The en passant file counts only when a pawn of the side to move stands
// right beside the pawn that has just made its double step, whether or not
// the capture would be legal.

const fs = require('fs');
const path = require('path');

const RANDOM64 = fs
  .readFileSync(path.join(__dirname, 'random64.txt'), 'utf8')
  .trim()
  .split('\n')
  .map((h) => BigInt('0x' + h));
if (RANDOM64.length !== 781) throw new Error('random64.txt must hold 781 keys');

const CASTLE = 768;
const EN_PASSANT = 772;
const TURN = 780;
const KIND_OF = { p: 0, n: 1, b: 2, r: 3, q: 4, k: 5 };
const FILES = 'abcdefgh';

// chess is a chess.js game; epFile is the file (0-7) of a pawn that has just
// made a double step with an enemy pawn beside it, or -1.
function positionKey(chess, epFile) {
  let key = 0n;
  const rows = chess.board(); // rows[0] is the eighth rank
  for (let r = 0; r < 8; r++) {
    const row = 7 - r;
    for (let file = 0; file < 8; file++) {
      const cell = rows[r][file];
      if (!cell) continue;
      const kind = 2 * KIND_OF[cell.type] + (cell.color === 'w' ? 1 : 0);
      key ^= RANDOM64[64 * kind + 8 * row + file];
    }
  }
  const w = chess.getCastlingRights('w');
  const b = chess.getCastlingRights('b');
  if (w.k) key ^= RANDOM64[CASTLE + 0];
  if (w.q) key ^= RANDOM64[CASTLE + 1];
  if (b.k) key ^= RANDOM64[CASTLE + 2];
  if (b.q) key ^= RANDOM64[CASTLE + 3];
  if (epFile >= 0) key ^= RANDOM64[EN_PASSANT + epFile];
  if (chess.turn() === 'w') key ^= RANDOM64[TURN];
  return key;
}

// The en passant file that counts for the key after move m (a chess.js verbose
// move that has just been played on chess), or -1.
function enPassantFile(chess, m) {
  if (m.piece !== 'p') return -1;
  if (Math.abs(Number(m.from[1]) - Number(m.to[1])) !== 2) return -1;
  const file = FILES.indexOf(m.to[0]);
  const side = chess.turn();
  for (const df of [-1, 1]) {
    const f = file + df;
    if (f < 0 || f > 7) continue;
    const cell = chess.get(FILES[f] + m.to[1]);
    if (cell && cell.type === 'p' && cell.color === side) return file;
  }
  return -1;
}

// All entries of the book file: a Map from key to a list of {from, to, promo,
// weight}, castling already turned from king-takes-rook into the king's step.
function readBook(file) {
  const data = fs.readFileSync(file);
  if (data.length % 16 !== 0) throw new Error(file + ': not a whole number of entries');
  const book = new Map();
  let entries = 0;
  for (let off = 0; off < data.length; off += 16) {
    const key = data.readBigUInt64BE(off);
    const move = data.readUInt16BE(off + 8);
    const weight = data.readUInt16BE(off + 10);
    if (move === 0) continue;
    const toFile = move & 7;
    const toRow = (move >> 3) & 7;
    const fromFile = (move >> 6) & 7;
    const fromRow = (move >> 9) & 7;
    const promo = (move >> 12) & 7;
    let list = book.get(key);
    if (!list) book.set(key, (list = []));
    list.push({
      from: FILES[fromFile] + (fromRow + 1),
      to: FILES[toFile] + (toRow + 1),
      promo: promo ? ' nbrq'[promo] : '',
      weight,
    });
    entries++;
  }
  return { book, entries };
}

// A book move as chess.js expects it, or null when it does not fit the
// position. PolyGlot writes castling as the king taking its own rook.
function toChessMove(chess, e) {
  const piece = chess.get(e.from);
  let to = e.to;
  if (piece && piece.type === 'k') {
    if (e.from === 'e1' && e.to === 'h1') to = 'g1';
    else if (e.from === 'e1' && e.to === 'a1') to = 'c1';
    else if (e.from === 'e8' && e.to === 'h8') to = 'g8';
    else if (e.from === 'e8' && e.to === 'a8') to = 'c8';
  }
  const m = { from: e.from, to };
  if (e.promo) m.promotion = e.promo;
  return m;
}

module.exports = { positionKey, enPassantFile, readBook, toChessMove };
