#pragma once
// The opening book's two repertoires. Each entry is one game opening from the
// standard start position, written in standard algebraic notation with one
// blank after every move. Entries are sorted in ascending byte order; a line
// that masters play often is repeated, and every repetition is its own entry,
// so a uniform draw over the entries is a draw weighted by popularity.

constexpr int WHITE_LINE_COUNT = 4890;  // consulted when White is to move
constexpr int BLACK_LINE_COUNT = 3221;  // consulted when Black is to move

extern const char* const WHITE_LINES[WHITE_LINE_COUNT];
extern const char* const BLACK_LINES[BLACK_LINE_COUNT];
