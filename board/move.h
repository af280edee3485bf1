#pragma once
// A Move is one 32-bit word that says everything needed to play a move and to
// take it back with no other record. Bit 0 is the least significant.
//
//   bits   mask        field              meaning
//   0-5    0x0000003f  to                 target square
//   6-11   0x00000fc0  from               origin square
//   12-15  0x0000f000  captured           kind taken (the pawn, for en passant); 0 if none
//   16-19  0x000f0000  promoted           kind the pawn becomes; 0 if no promotion
//   20     0x00100000  capture            every capture, en passant included
//   21     0x00200000  promotion          every promotion
//   22     0x00400000  w_queenside_lost   the move removes White's queen-side right
//   23     0x00800000  w_kingside_lost    the move removes White's king-side right
//   24     0x01000000  b_queenside_lost   the move removes Black's queen-side right
//   25     0x02000000  b_kingside_lost    the move removes Black's king-side right
//   26     0x04000000  en_passant         the move is an en passant capture
//   27     0x08000000  (always 0)
//   28-31  0xf0000000  piece              kind of the moving piece, 1..12
//
// Castling is a king moving two files from e1 or e8; a double step is a pawn
// moving 16 squares: neither has a flag. The rights bits name only rights that
// were present before the move, because taking it back sets them again.
// The word 0 is "no move". The same move in the same position always has the
// same word, whoever built it: the bits that depend on the position (the
// rights lost, the en passant marks) all come from board/move_marks.h.
#include <cstdint>

#include "board/square.h"

using Move = std::uint32_t;

constexpr Move NO_MOVE = 0;

constexpr int MOVE_TO_SHIFT = 0;
constexpr int MOVE_FROM_SHIFT = 6;
constexpr int MOVE_CAPTURED_SHIFT = 12;
constexpr int MOVE_PROMOTED_SHIFT = 16;
constexpr int MOVE_RIGHTS_LOST_SHIFT = 22;
constexpr int MOVE_PIECE_SHIFT = 28;

constexpr Move MOVE_TO_MASK = 0x3fu;
constexpr Move MOVE_FROM_MASK = 0xfc0u;
constexpr Move MOVE_CAPTURED_MASK = 0xf000u;
constexpr Move MOVE_PROMOTED_MASK = 0xf0000u;
constexpr Move MOVE_CAPTURE = 0x100000u;
constexpr Move MOVE_PROMOTION = 0x200000u;
constexpr Move MOVE_W_QUEENSIDE_LOST = 0x400000u;
constexpr Move MOVE_W_KINGSIDE_LOST = 0x800000u;
constexpr Move MOVE_B_QUEENSIDE_LOST = 0x1000000u;
constexpr Move MOVE_B_KINGSIDE_LOST = 0x2000000u;
constexpr Move MOVE_EN_PASSANT = 0x4000000u;
constexpr Move MOVE_PIECE_MASK = 0xf0000000u;
constexpr Move MOVE_RIGHTS_LOST = MOVE_W_QUEENSIDE_LOST | MOVE_W_KINGSIDE_LOST |
                                  MOVE_B_QUEENSIDE_LOST | MOVE_B_KINGSIDE_LOST;
static_assert(MOVE_RIGHTS_LOST == 15u << MOVE_RIGHTS_LOST_SHIFT, "the four rights-lost bits lie together");

constexpr Square moveTo(Move m) { return static_cast<Square>(m & MOVE_TO_MASK); }
constexpr Square moveFrom(Move m) { return static_cast<Square>((m & MOVE_FROM_MASK) >> MOVE_FROM_SHIFT); }
constexpr PieceKind moveCaptured(Move m) { return static_cast<PieceKind>((m & MOVE_CAPTURED_MASK) >> MOVE_CAPTURED_SHIFT); }
constexpr PieceKind movePromoted(Move m) { return static_cast<PieceKind>((m & MOVE_PROMOTED_MASK) >> MOVE_PROMOTED_SHIFT); }
constexpr PieceKind movePiece(Move m) { return static_cast<PieceKind>(m >> MOVE_PIECE_SHIFT); }
constexpr bool isCapture(Move m) { return (m & MOVE_CAPTURE) != 0; }
constexpr bool isPromotion(Move m) { return (m & MOVE_PROMOTION) != 0; }
constexpr bool isEnPassant(Move m) { return (m & MOVE_EN_PASSANT) != 0; }

// Builders: each changes only its own bits.
constexpr Move withPiece(Move m, PieceKind k) { return (m & ~MOVE_PIECE_MASK) | (static_cast<Move>(k) << MOVE_PIECE_SHIFT); }
constexpr Move withCaptured(Move m, PieceKind k) { return (m & ~MOVE_CAPTURED_MASK) | (static_cast<Move>(k) << MOVE_CAPTURED_SHIFT); }
constexpr Move withPromoted(Move m, PieceKind k) { return (m & ~MOVE_PROMOTED_MASK) | (static_cast<Move>(k) << MOVE_PROMOTED_SHIFT); }
constexpr Move withSquares(Move m, Square from, Square to) { return m | static_cast<Move>(from * 64 + to); }

// The word of a plain move, as the generator builds it.
constexpr Move makeMove(PieceKind piece, Square from, Square to) {
    return (static_cast<Move>(piece) << MOVE_PIECE_SHIFT) | static_cast<Move>(from << MOVE_FROM_SHIFT) | static_cast<Move>(to);
}
// The word of a capture of `captured` standing on the target.
constexpr Move makeCapture(PieceKind piece, Square from, Square to, PieceKind captured) {
    return makeMove(piece, from, to) | MOVE_CAPTURE | (static_cast<Move>(captured) << MOVE_CAPTURED_SHIFT);
}
