#pragma once
// The piece-square tables of the evaluator. Each is drawn as a chess player
// draws a board, rank 8 on the first line and file a in the first column, and
// fromDiagram turns the drawing into a table indexed by Square (0 = h8 ..
// 63 = a1). Knights and bishops share one table for both colours; the black
// pawn and king tables are the white ones mirrored between ranks 1 and 8.
// Rooks and queens have none.
#include <array>

namespace diagrams {
using SquareTable = std::array<int, 64>;
// A drawing of `Boards` boards side by side, lines of 8 * Boards numbers;
// `board` counts from the left.
template <int Boards = 1>
constexpr SquareTable fromDiagram(const int (&diagram)[64 * Boards], int board = 0) {
    SquareTable t{};
    for (int s = 0; s < 64; ++s) {
        const int row = s / 8;         // 0 = rank 8
        const int column = 7 - s % 8;  // 0 = file a
        t[s] = diagram[8 * Boards * row + 8 * board + column];
    }
    return t;
}
// The same table seen from the other side of the board: rank 1 becomes rank
// 8 (the square's rank bits flipped), the files stay.
constexpr SquareTable mirrored(const SquareTable& table) {
    SquareTable t{};
    for (int s = 0; s < 64; ++s) t[s] = table[s ^ 56];
    return t;
}

inline constexpr int whitePawnDiagram[64] = {
//   a    b    c    d    e    f    g    h
     0,   0,   0,   0,   0,   0,   0,   0,  // 8
     5,  10,  15,  20,  20,  15,  10,   5,  // 7
     4,   8,  12,  16,  16,  12,   8,   4,  // 6
     3,   6,   9,  12,  12,   9,   6,   3,  // 5
     2,   4,   6,   8,   8,   6,   4,   2,  // 4
     1,   2,   3,   4,   4,   3,   2,   1,  // 3
    10,  10,  10,  -5,  -5,   0,   0,   0,  // 2
     0,   0,   0,   0,   0,   0,   0,   0,  // 1
};

// The knight's and the bishop's tables side by side, the knight's on the
// left: both are the same seen from either side and from either wing.
inline constexpr int minorPieceDiagrams[128] = {
//   knight                                        bishop
//   a    b    c    d    e    f    g    h           a    b    c    d    e    f    g    h
   -10,  -5,  -5,  -5,  -5,  -5,  -5, -10,       -5,  -5,  -5,  -5,  -5,  -5,  -5,  -5,  // 8
    -5,   0,   0,   3,   3,   0,   0,  -5,       -5,  10,   5,  10,  10,   5,  10,  -5,  // 7
    -5,   0,   5,   5,   5,   5,   0,  -5,       -5,   5,   3,  12,  12,   3,   5,  -5,  // 6
    -5,   0,   5,  10,  10,   5,   0,  -5,       -5,   3,  12,   3,   3,  12,   3,  -5,  // 5
    -5,   0,   5,  10,  10,   5,   0,  -5,       -5,   3,  12,   3,   3,  12,   3,  -5,  // 4
    -5,   0,   5,   5,   5,   5,   0,  -5,       -5,   5,   3,  12,  12,   3,   5,  -5,  // 3
    -5,   0,   0,   3,   3,   0,   0,  -5,       -5,  10,   5,  10,  10,   5,  10,  -5,  // 2
   -10,  -5,  -5,  -5,  -5,  -5,  -5, -10,       -5,  -5,  -5,  -5,  -5,  -5,  -5,  -5,  // 1
};

inline constexpr int whiteKingDiagram[64] = {
//   a    b    c    d    e    f    g    h
   -55, -55, -89, -89, -89, -89, -55, -55,  // 8
   -34, -34, -55, -55, -55, -55, -34, -34,  // 7
   -21, -21, -34, -34, -34, -34, -21, -21,  // 6
   -13, -13, -21, -21, -21, -21, -13, -13,  // 5
    -8,  -8, -13, -13, -13, -13,  -8,  -8,  // 4
    -5,  -5,  -8,  -8,  -8,  -8,  -5,  -5,  // 3
    -3,  -3,  -5,  -5,  -5,  -5,  -3,  -3,  // 2
     2,  10,   4,   0,   0,   7,  10,   2,  // 1
};

}  // namespace diagrams

inline constexpr diagrams::SquareTable WHITE_PAWN_TABLE = diagrams::fromDiagram(diagrams::whitePawnDiagram);
inline constexpr diagrams::SquareTable BLACK_PAWN_TABLE = diagrams::mirrored(WHITE_PAWN_TABLE);
inline constexpr diagrams::SquareTable KNIGHT_TABLE = diagrams::fromDiagram<2>(diagrams::minorPieceDiagrams, 0);
inline constexpr diagrams::SquareTable BISHOP_TABLE = diagrams::fromDiagram<2>(diagrams::minorPieceDiagrams, 1);
inline constexpr diagrams::SquareTable WHITE_KING_TABLE = diagrams::fromDiagram(diagrams::whiteKingDiagram);
inline constexpr diagrams::SquareTable BLACK_KING_TABLE = diagrams::mirrored(WHITE_KING_TABLE);
