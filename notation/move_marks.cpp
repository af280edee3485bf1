/*
 * Works out the marks a move word carries for lost castling rights and en passant. A right is
 * marked only while the flags still hold it, so a mark means that this very move ends it, and 0
 * means nothing to add.
 */
#include "notation/move_parser.h"

namespace move_marks {

namespace {
Move cornerRight(Square s, std::int32_t flags) {
    if (s == SQ_H1 && (flags & FLAG_W_KINGSIDE)) return MOVE_W_KINGSIDE_LOST;
    if (s == SQ_A1 && (flags & FLAG_W_QUEENSIDE)) return MOVE_W_QUEENSIDE_LOST;
    if (s == SQ_H8 && (flags & FLAG_B_KINGSIDE)) return MOVE_B_KINGSIDE_LOST;
    if (s == SQ_A8 && (flags & FLAG_B_QUEENSIDE)) return MOVE_B_QUEENSIDE_LOST;
    return 0;
}
}  // namespace

// Origin and target are asked separately because one move can end a right on each side: a rook
// going from h1 to h8 may cost both kingside rights.
Move capturedCornerRight(Square to, std::int32_t flags) { return cornerRight(to, flags); }
Move originCornerRight(Square from, std::int32_t flags) { return cornerRight(from, flags); }

Move kingRights(PieceKind piece, std::int32_t flags) {
    Move m = 0;
    if (piece == W_KING) {
        if (flags & FLAG_W_KINGSIDE) m |= MOVE_W_KINGSIDE_LOST;
        if (flags & FLAG_W_QUEENSIDE) m |= MOVE_W_QUEENSIDE_LOST;
    } else if (piece == B_KING) {
        if (flags & FLAG_B_KINGSIDE) m |= MOVE_B_KINGSIDE_LOST;
        if (flags & FLAG_B_QUEENSIDE) m |= MOVE_B_QUEENSIDE_LOST;
    }
    return m;
}

Move enPassant(PieceKind piece, Square from, Square to, const Board& board) {
    if (board.lastDoubleStep() == 0 || !board.isEmpty(to)) return 0;
    const Move marks = MOVE_CAPTURE | MOVE_EN_PASSANT;
    // Row numbers grow towards rank 1, so White's diagonal steps subtract: e5 is 27, d6 is 20 and
    // f6 is 18.
    if (piece == W_PAWN && from >= WHITE_EN_PASSANT_FROM_LOW && from <= WHITE_EN_PASSANT_FROM_HIGH && (to == from - 7 || to == from - 9))
        return withCaptured(marks, B_PAWN);
    if (piece == B_PAWN && from >= BLACK_EN_PASSANT_FROM_LOW && from <= BLACK_EN_PASSANT_FROM_HIGH && (to == from + 7 || to == from + 9))
        return withCaptured(marks, W_PAWN);
    return 0;
}

}  // namespace move_marks
