#pragma once
// The bits of a move word that depend on the position as well as on the
// move: which castling rights the move removes, and the marks of an en
// passant capture. The generator, the readers of move text and make and
// unmake all take them from here, so that the same move in the same position
// has the same word whoever built it, and playing the word removes exactly
// the rights it names.
#include <cstdint>

#include "board/board.h"

namespace move_marks {

// One castling right: its bit in the board's flags, the bit of a move word
// that says the move removes it, the corner its rook stands on, and where
// castling puts the king (two files from its home) and the rook (the square
// the king crosses).
struct CastlingRight {
    std::int32_t flag;
    Move lost;
    Square corner;
    Square kingTo, rookTo;
};
inline constexpr CastlingRight WHITE_KINGSIDE{FLAG_W_KINGSIDE, MOVE_W_KINGSIDE_LOST, SQ_H1, SQ_G1, SQ_F1};
inline constexpr CastlingRight WHITE_QUEENSIDE{FLAG_W_QUEENSIDE, MOVE_W_QUEENSIDE_LOST, SQ_A1, SQ_C1, SQ_D1};
inline constexpr CastlingRight BLACK_KINGSIDE{FLAG_B_KINGSIDE, MOVE_B_KINGSIDE_LOST, SQ_H8, SQ_G8, SQ_F8};
inline constexpr CastlingRight BLACK_QUEENSIDE{FLAG_B_QUEENSIDE, MOVE_B_QUEENSIDE_LOST, SQ_A8, SQ_C8, SQ_D8};

// The two rights of a colour, and its king's home.
template <bool White> struct RightsOf {
    static constexpr CastlingRight kingside = White ? WHITE_KINGSIDE : BLACK_KINGSIDE;
    static constexpr CastlingRight queenside = White ? WHITE_QUEENSIDE : BLACK_QUEENSIDE;
    static constexpr std::int32_t flags = kingside.flag | queenside.flag;
    static constexpr Square kingHome = White ? SQ_E1 : SQ_E8;
};

// The mark of a right the flags still hold; 0 for one already gone (the
// marks name only rights that were there, since taking the move back sets
// them again).
constexpr Move lostIfHeld(const CastlingRight& r, std::int32_t flags) { return (flags & r.flag) ? r.lost : 0; }

// Which rights a move removes, the one rule that the generator and the
// readers of move text both follow: a king move gives up every right its
// side still has, a rook leaving its corner gives up that corner's right, and
// a capture landing on a rook corner takes that corner's right from the side
// whose rook stood there. While a right is held its king and rook are at
// home (a position loaded with a right whose king or rook is elsewhere loses
// that right), so no other move can end one.

// A king move of the colour.
template <bool White> constexpr Move kingMoveRights(std::int32_t flags) {
    return lostIfHeld(RightsOf<White>::kingside, flags) | lostIfHeld(RightsOf<White>::queenside, flags);
}

// A move from the colour's rook corner `s` (its rook leaving), or a capture
// on it (its rook taken): that corner's right; 0 for another square.
template <bool White> constexpr Move cornerRights(Square s, std::int32_t flags) {
    if (s == RightsOf<White>::kingside.corner) return lostIfHeld(RightsOf<White>::kingside, flags);
    if (s == RightsOf<White>::queenside.corner) return lostIfHeld(RightsOf<White>::queenside, flags);
    return 0;
}

// The rule for a whole move, for a reader of move text: a move of `piece`
// from `from` to `to`, where `captured` stands (EMPTY for none). The
// generator applies the same functions kind by kind.
constexpr Move rightsLostBy(PieceKind piece, Square from, Square to, PieceKind captured, std::int32_t flags) {
    Move m = 0;
    switch (piece) {
        case W_KING: m = kingMoveRights<true>(flags); break;
        case B_KING: m = kingMoveRights<false>(flags); break;
        case W_ROOK: m = cornerRights<true>(from, flags); break;
        case B_ROOK: m = cornerRights<false>(from, flags); break;
        default: break;
    }
    if (captured != EMPTY) m |= captured <= W_KING ? cornerRights<true>(to, flags) : cornerRights<false>(to, flags);
    return m;
}

namespace detail {
// The flags bits named by the four rights-lost bits of a move word, indexed
// by those bits shifted down.
struct FlagsOfLostBits {
    std::int32_t of[16];
};
constexpr FlagsOfLostBits buildFlagsOfLostBits() {
    FlagsOfLostBits t{};
    for (const CastlingRight& r : {WHITE_KINGSIDE, WHITE_QUEENSIDE, BLACK_KINGSIDE, BLACK_QUEENSIDE})
        for (unsigned i = 0; i < 16; ++i)
            if (i & (r.lost >> MOVE_RIGHTS_LOST_SHIFT)) t.of[i] |= r.flag;
    return t;
}
inline constexpr FlagsOfLostBits flagsOfLostBits = buildFlagsOfLostBits();
}  // namespace detail

// The flags bits of the rights the move removes when played, and sets again
// when taken back.
inline std::int32_t rightsRemovedBy(Move m) {
    return detail::flagsOfLostBits.of[(m >> MOVE_RIGHTS_LOST_SHIFT) & (MOVE_RIGHTS_LOST >> MOVE_RIGHTS_LOST_SHIFT)];
}

// The origin squares an en passant capture of the colour is taken from:
// White's pawns from 17 (g6) to 31 (a5), Black's from 25 (g5) to 39 (a4). A
// pawn beside the one that has just stepped twice always lies in its
// colour's range.
template <bool White> constexpr bool enPassantOrigin(Square from) {
    return White ? from >= 17 && from <= 31 : from >= 25 && from <= 39;
}

// The marks of an en passant capture by the colour: a capture of their pawn.
template <bool White> inline constexpr Move EN_PASSANT_MARKS =
    MOVE_CAPTURE | MOVE_EN_PASSANT | (static_cast<Move>(kindOfColour(!White, W_PAWN)) << MOVE_CAPTURED_SHIFT);

// For a reader of move text: a pawn stepping diagonally onto an empty square
// right after a double step is taken for an en passant capture; the marks to
// add, or 0.
inline Move enPassant(PieceKind piece, Square from, Square to, const Board& board) {
    if (board.lastDoubleStep() == 0 || !board.isEmpty(to)) return 0;
    if (piece == W_PAWN && enPassantOrigin<true>(from) && (to == from - 7 || to == from - 9))
        return EN_PASSANT_MARKS<true>;
    if (piece == B_PAWN && enPassantOrigin<false>(from) && (to == from + 7 || to == from + 9))
        return EN_PASSANT_MARKS<false>;
    return 0;
}

// The word a reader of move text gives the move from `from` to `to` on the
// board: the moving kind, the captured kind of a piece on the target, the
// rights the move removes and the en passant marks, as the generator writes
// them. A promotion's kind and mark are the reader's to add.
inline Move wordOf(const Board& board, Square from, Square to) {
    const PieceKind piece = board.pieceAt(from);
    const PieceKind captured = board.isEmpty(to) ? EMPTY : board.pieceAt(to);
    Move m = withPiece(0, piece) | rightsLostBy(piece, from, to, captured, board.flags);
    if (captured != EMPTY)
        m = withCaptured(m | MOVE_CAPTURE, captured);
    else
        m |= enPassant(piece, from, to, board);
    return withSquares(m, from, to);
}

}  // namespace move_marks
