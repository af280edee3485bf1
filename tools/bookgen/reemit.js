'use strict';
// Writes notation/book_lines.cpp again from the tables it already holds, in
// the emitter's present layout: for a change of layout, without running the
// whole generator (and Stockfish) again. The entries, their order and their
// counts stay as they are; the run fails if reading back the written text
// does not give them.
//
//   node tools/bookgen/reemit.js [FILE]    (default: notation/book_lines.cpp)

const fs = require('fs');
const path = require('path');
const { tableSource, tablesOfSource } = require('./emit');

const file = process.argv[2] || path.join(__dirname, '..', '..', 'notation', 'book_lines.cpp');
const before = tablesOfSource(fs.readFileSync(file, 'utf8'));
const text = tableSource(before.white, before.black);
const after = tablesOfSource(text);
for (const side of ['white', 'black']) {
  if (JSON.stringify(after[side]) !== JSON.stringify(before[side])) throw new Error(`the ${side} table would change`);
}
fs.writeFileSync(file, text);
console.log(`${file}: ${before.white.length} white and ${before.black.length} black entries written again`);
