'use strict';
// Generates notation/book_lines.cpp, the opening book's two line tables,
// from Debian's gnuchess-book (a PolyGlot book of master games).
//
//   node bookgen.js [--book FILE] [--stockfish PROGRAM] [--out FILE]

const fs = require('fs');
const path = require('path');
const F = require('./figures');
const { readBook } = require('./polyglot');
const { buildGraph } = require('./tree');
const { makeLine, replay, allLines, pathLines, follow } = require('./lines');
const { selectTables, makeRandom, Pool } = require('./select');
const { complete } = require('./stockfish');
const { verify } = require('./verify');
const { tableSource } = require('./emit');

const PLIES = 16;
const SEED = 20240608;

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
}

function say(text) {
  process.stderr.write(text + '\n');
}

// A row given as text, checked by replaying it.
function row(text) {
  const line = makeLine(replay(text), { weight: 0 });
  if (!line.fit) throw new Error(`"${text}" is not written alike by both writers or is too long`);
  return line;
}

// The book's lines of exactly `plies` moves after which the book has no move.
function endingLines(graph, plies) {
  return pathLines(graph, plies, { withUnshared: true, endsOnly: true });
}

async function main() {
  const bookFile = option('--book', '/usr/share/games/gnuchess/book.bin');
  const stockfish = option('--stockfish', fs.existsSync('/usr/games/stockfish') ? '/usr/games/stockfish' : 'stockfish');
  const outFile = option('--out', path.join(__dirname, '..', '..', 'notation', 'book_lines.cpp'));
  const random = makeRandom(SEED);

  const { book, entries } = readBook(bookFile);
  say(`${bookFile}: ${entries} entries for ${book.size} positions`);
  const graph = buildGraph(book, PLIES);
  if (graph.illegal.length) say(`${graph.illegal.length} book moves do not fit their position and are left out`);
  say(`${graph.nodes.size} positions within ${PLIES} plies`);
  const lines = allLines(graph, PLIES);
  const fit = lines.filter((l) => l.fit);
  say(`${lines.length} lines of ${PLIES} plies, ${fit.length} of them written alike by both writers and short enough`);

  // The tables' fixed rows.
  const ruy = fit.find((l) => l.text === F.RUY_LOPEZ);
  if (!ruy) throw new Error('the Ruy Lopez line is not in the book');
  const short = endingLines(graph, F.WHITE_SHORT_PLIES)
    .filter((l) => l.fit)
    .sort((a, b) => b.weight - a.weight)[0];
  say(`short line of ${F.WHITE_SHORT_PLIES} moves: ${short.text}`);
  // The book's a3 lines stop short of 16 plies: draw one by weight among the
  // longest, and let stockfish play the rest; h3 is not in the book at all.
  const a3Start = follow(graph, ['a3']);
  let longest = [];
  for (let plies = PLIES; plies > 1 && !longest.length; plies--)
    longest = endingLines(graph, plies).filter((l) => l.first === 'a3');
  const a3Book = longest[Math.floor(random() * longest.length)];
  if (!a3Start || !a3Book) throw new Error('no a3 line in the book');
  const a3 = row((await complete(stockfish, a3Book.text.split(' '), PLIES)).join(' '));
  const h3 = row((await complete(stockfish, ['h3'], PLIES)).join(' '));
  say(`a3 line: ${a3.text}\nh3 line: ${h3.text}`);
  const fixed = {
    white: [
      { line: ruy, count: F.RUY_LOPEZ_COUNT.white },
      { line: row(F.WHITE_FIRST), count: 1 },
      { line: row(F.WHITE_LAST), count: 1 },
      { line: row(F.WHITE_SHORT), count: 1 },
      { line: short, count: 1 },
      { line: a3, count: 1 },
    ],
    black: [
      { line: ruy, count: F.RUY_LOPEZ_COUNT.black },
      { line: row(F.BLACK_FIRST), count: 1 },
      { line: a3, count: 1 },
      { line: h3, count: 1 },
    ],
  };

  const byFirst = {};
  for (const l of fit) (byFirst[l.first] = byFirst[l.first] || []).push(l);
  const pools = {};
  for (const [first, ls] of Object.entries(byFirst)) pools[first] = new Pool(ls);
  // WHITE_LINES ends with its fixed last row, so no g3 line may sort after it.
  const lastWhite = F.WHITE_LAST + ' ';
  const allows = {
    white: (l) => l.entry <= lastWhite,
    black: () => true,
  };
  const { tables, log } = selectTables(pools, fixed, allows, random);
  for (const l of log) say(l);

  const entriesOf = (t) => {
    const out = [];
    for (const [line, c] of t.counts) for (let i = 0; i < c; i++) out.push(line.entry);
    return out.sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
  };
  const white = entriesOf(tables.white);
  const black = entriesOf(tables.black);
  const facts = verify(white, black);
  say(`origin-file moves of WHITE_LINES: ${facts.fileMoves.join(' ')}`);
  say(`origin-rank moves of WHITE_LINES: ${facts.rankMoves.join(' ')}`);
  for (const [name, t] of Object.entries(tables)) {
    let n = 0;
    for (const [line, c] of t.counts) if (line.unreadable) n += c;
    say(`${name}: ${n} entries hold an origin-rank move that this engine's reader takes for the other piece`);
  }
  fs.writeFileSync(outFile, tableSource(white, black));
  say(`wrote ${outFile}`);
}

main().catch((e) => {
  process.stderr.write(String(e.stack || e) + '\n');
  process.exit(1);
});
