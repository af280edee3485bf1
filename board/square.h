#pragma once
// Squares, piece kinds and the fixed per-square tables of the rotated boards.
//
// A Square is 0..63 counted from h8: 0 = h8, 7 = a8, 8 = h7, 56 = h1, 63 = a1.
// With file f (a = 0 .. h = 7) and rank r (rank 1 = 0 .. rank 8 = 7) the square
// is 8 * (7 - r) + (7 - f). So s - 8 is one rank up (White's forward step),
// s + 1 one file towards the a-file.
#include <cstdint>

using Square = int;
using Bitboard = std::uint64_t;
using PieceKind = int;

enum : PieceKind {
    EMPTY = 0,
    W_PAWN = 1, W_KNIGHT = 2, W_BISHOP = 3, W_ROOK = 4, W_QUEEN = 5, W_KING = 6,
    B_PAWN = 7, B_KNIGHT = 8, B_BISHOP = 9, B_ROOK = 10, B_QUEEN = 11, B_KING = 12,
};
// A white kind and the black kind of the same piece differ by this much.
constexpr int BLACK_OFFSET = 6;
// The kind of a colour's piece, named by the white kind of the same piece.
constexpr PieceKind kindOfColour(bool white, PieceKind whiteKind) { return white ? whiteKind : whiteKind + BLACK_OFFSET; }

// Named squares that the rules of castling and the corners refer to.
enum : Square {
    SQ_H8 = 0, SQ_G8 = 1, SQ_F8 = 2, SQ_E8 = 3, SQ_D8 = 4, SQ_C8 = 5, SQ_B8 = 6, SQ_A8 = 7,
    SQ_H1 = 56, SQ_G1 = 57, SQ_F1 = 58, SQ_E1 = 59, SQ_D1 = 60, SQ_C1 = 61, SQ_B1 = 62, SQ_A1 = 63,
};

// Two-letter names, "h8", "g8", ..., "a1", each with its terminating zero.
extern const char squareNames[64][3];

// Index of a square name in squareNames, or -1 when the two characters name
// no square.
int squareFromName(char file, char rank);

constexpr int fileOf(Square s) { return 7 - (s & 7); }  // a = 0 .. h = 7
constexpr int rankOf(Square s) { return 7 - (s >> 3); } // rank 1 = 0 .. rank 8 = 7

namespace rotated_detail {
struct SquareTables {
    std::uint8_t rl90[64];
    std::uint8_t a8h1[64];
    std::uint8_t a1h8[64];
    std::uint8_t a8h1Shift[64];
    std::uint8_t a1h8Shift[64];
    std::uint8_t a8h1Length[64];
    std::uint8_t a1h8Length[64];
};

constexpr SquareTables buildSquareTables() {
    SquareTables t{};
    for (int s = 0; s < 64; ++s) {
        const int f = fileOf(s), r = rankOf(s);
        // File-major: byte f holds file f, rank 8 in its lowest bit.
        t.rl90[s] = static_cast<std::uint8_t>(8 * f + (7 - r));
        t.a8h1[s] = static_cast<std::uint8_t>(((56 - 8 * r - 7 * f) % 64 + 64) % 64);
        t.a1h8[s] = static_cast<std::uint8_t>(((63 - 8 * r + 7 * f) % 64 + 64) % 64);
        const int sum = f + r, diff = f - r;
        t.a8h1Length[s] = static_cast<std::uint8_t>(8 - (sum > 7 ? sum - 7 : 7 - sum));
        t.a1h8Length[s] = static_cast<std::uint8_t>(8 - (diff > 0 ? diff : -diff));
    }
    for (int s = 0; s < 64; ++s) {
        int low1 = 64, low2 = 64;
        for (int u = 0; u < 64; ++u) {
            if (fileOf(u) + rankOf(u) == fileOf(s) + rankOf(s) && t.a8h1[u] < low1) low1 = t.a8h1[u];
            if (fileOf(u) - rankOf(u) == fileOf(s) - rankOf(s) && t.a1h8[u] < low2) low2 = t.a1h8[u];
        }
        t.a8h1Shift[s] = static_cast<std::uint8_t>(low1);
        t.a1h8Shift[s] = static_cast<std::uint8_t>(low2);
    }
    return t;
}
}  // namespace rotated_detail

// Where each square lives in the three rotated occupancy boards, and where
// the diagonal through it starts and how long it is, so that one line's
// occupancy can be cut out with one shift and one mask.
inline constexpr rotated_detail::SquareTables squareTables = rotated_detail::buildSquareTables();
inline constexpr const std::uint8_t (&rl90Index)[64] = squareTables.rl90;
inline constexpr const std::uint8_t (&a8h1Index)[64] = squareTables.a8h1;
inline constexpr const std::uint8_t (&a1h8Index)[64] = squareTables.a1h8;
inline constexpr const std::uint8_t (&a8h1Shift)[64] = squareTables.a8h1Shift;
inline constexpr const std::uint8_t (&a1h8Shift)[64] = squareTables.a1h8Shift;
inline constexpr const std::uint8_t (&a8h1Length)[64] = squareTables.a8h1Length;
inline constexpr const std::uint8_t (&a1h8Length)[64] = squareTables.a1h8Length;

// The a-file and the h-file: bit 7 and bit 0 of every rank.
constexpr Bitboard FILE_A = 0x8080808080808080ULL;
constexpr Bitboard FILE_H = 0x0101010101010101ULL;

// lowBitsMask[n] = 2^n - 1, the mask of a line segment n squares long.
inline constexpr Bitboard lowBitsMask[9] = {0, 1, 3, 7, 15, 31, 63, 127, 255};
