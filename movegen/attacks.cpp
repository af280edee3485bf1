// The set of squares a side attacks, and the legality test built on it.
#include "movegen/bit_walk.h"
#include "movegen/move_generator.h"

namespace {

// The squares the colour's pawns attack: a white pawn on s attacks s - 7
// (towards the a-file) and s - 9, a black one s + 9 and s + 7.
template <bool White> Bitboard pawnAttacks(Bitboard pawns) {
    return White ? ((pawns & ~FILE_A) >> 7) | ((pawns & ~FILE_H) >> 9)
                 : ((pawns & ~FILE_A) << 9) | ((pawns & ~FILE_H) << 7);
}

}  // namespace

template <bool White> Bitboard MoveGenerator::attackedSquaresOf(const Board& b) const {
    // The union does not depend on the order the pieces are visited in, so
    // the pieces are taken kind by kind.
    Bitboard attacked = pawnAttacks<White>(b.pieces(White, W_PAWN));
    bit_walk::forEachSquare(b.pieces(White, W_KNIGHT), [&](Square s) { attacked |= knightAttacks[s]; });
    bit_walk::forEachSquare(b.king(White), [&](Square s) { attacked |= kingAttacks[s]; });
    const Bitboard queens = b.pieces(White, W_QUEEN);
    bit_walk::forEachSquare(b.pieces(White, W_BISHOP) | queens, [&](Square s) { attacked |= bishopAttacks(s, b); });
    bit_walk::forEachSquare(b.pieces(White, W_ROOK) | queens, [&](Square s) { attacked |= rookAttacks(s, b); });
    return attacked;
}

Bitboard MoveGenerator::attackedSquares(const Board& b, bool byWhite) const {
    return byWhite ? attackedSquaresOf<true>(b) : attackedSquaresOf<false>(b);
}

bool MoveGenerator::isInCheck(const Board& b, bool white) const {
    return (white ? attackedSquaresOf<false>(b) : attackedSquaresOf<true>(b)) & b.king(white);
}

bool MoveGenerator::isLegalPosition(const Board& b) const { return !isInCheck(b, !b.whiteToMove()); }
