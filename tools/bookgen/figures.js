'use strict';
// The figures the two tables must meet, and the rows they must hold.

const FIRST_MOVES = {
  white: { e4: 2345, d4: 1600, c4: 547, Nf3: 364, g3: 22, b3: 7, f4: 3, Nc3: 1, a3: 1 },
  black: { e4: 1507, d4: 1136, c4: 288, Nf3: 251, g3: 18, b3: 4, f4: 12, Nc3: 1, a3: 1, b4: 1, e3: 1, h3: 1 },
};

const TARGETS = {
  white: { entries: 4890, distinct: 3868, fileMoves: 39, rankMoves: 11, rankEntries: 45, mostFrequent: 133 },
  black: { entries: 3221, distinct: 2672, rankEntries: 32 },
};

const SHARED_LINES = 303;
const ALL_LINES = 6237;
const LONGEST_LINE = 70; // characters of an entry, its trailing blank included
const LONGEST_MOVE = 'O-O-O+';

// The most likely line of the book, and how often each table repeats it.
const RUY_LOPEZ = 'e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O';
const RUY_LOPEZ_COUNT = { white: 133, black: 54 };

// Rows that leave the book part-way; they stand in the tables as written.
const WHITE_FIRST = 'Nc3 d5 d4 e6 Nf3 Nf6 Bg5 Bb4 e3 h6 Bf4 a6 Ne5 c5 dxc5 Bxc5';
const WHITE_LAST = 'g3 g6 Bg2 Bg7 d4 d6 e4 Nf6 Ne2 O-O O-O Nbd7 Nbc3 c6 a4 a5';
const BLACK_FIRST = 'Nc3 c5 Nf3 Nf6 e4 d6 g3 g6 Bg2 Bg7 O-O Nc6 d3 O-O h3 Rb8';
const WHITE_SHORT = 'e4 e5 Nf3 Nf6 Nxe5 d6 Nf3 Nxe4 Nc3 Bf5 Qe2';

// WHITE_LINES holds one more short line, of this many moves: the book's most
// likely line that ends there.
const WHITE_SHORT_PLIES = 13;

module.exports = {
  FIRST_MOVES,
  TARGETS,
  SHARED_LINES,
  ALL_LINES,
  LONGEST_LINE,
  LONGEST_MOVE,
  RUY_LOPEZ,
  RUY_LOPEZ_COUNT,
  WHITE_FIRST,
  WHITE_LAST,
  BLACK_FIRST,
  WHITE_SHORT,
  WHITE_SHORT_PLIES,
};
