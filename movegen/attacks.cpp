// The set of squares a side attacks, and the legality test built on it.
#include "movegen/bit_walk.h"
#include "movegen/move_generator.h"

Bitboard MoveGenerator::attackedSquares(const Board& b, bool byWhite) const {
    // The union does not depend on the order the pieces are visited in, so
    // the pieces are taken kind by kind.
    Bitboard attacked, pieces, sliders;
    if (byWhite) {
        // A white pawn attacks s - 7 (towards the a-file) and s - 9.
        attacked = ((b.w_pawn & ~FILE_A) >> 7) | ((b.w_pawn & ~FILE_H) >> 9);
        pieces = b.w_knight;
        bit_walk::forEachSquare(pieces, [&](Square s) { attacked |= knightAttacks[s]; });
        pieces = b.whiteKing();
        bit_walk::forEachSquare(pieces, [&](Square s) { attacked |= kingAttacks[s]; });
        sliders = b.w_bishop | b.w_queen;
        bit_walk::forEachSquare(sliders, [&](Square s) { attacked |= bishopAttacks(s, b); });
        sliders = b.w_rook | b.w_queen;
        bit_walk::forEachSquare(sliders, [&](Square s) { attacked |= rookAttacks(s, b); });
    } else {
        attacked = ((b.b_pawn & ~FILE_A) << 9) | ((b.b_pawn & ~FILE_H) << 7);
        pieces = b.b_knight;
        bit_walk::forEachSquare(pieces, [&](Square s) { attacked |= knightAttacks[s]; });
        pieces = b.blackKing();
        bit_walk::forEachSquare(pieces, [&](Square s) { attacked |= kingAttacks[s]; });
        sliders = b.b_bishop | b.b_queen;
        bit_walk::forEachSquare(sliders, [&](Square s) { attacked |= bishopAttacks(s, b); });
        sliders = b.b_rook | b.b_queen;
        bit_walk::forEachSquare(sliders, [&](Square s) { attacked |= rookAttacks(s, b); });
    }
    return attacked;
}

bool MoveGenerator::isLegalPosition(const Board& b) const {
    if (b.whiteToMove()) return !(attackedSquares(b, true) & b.blackKing());
    return !(attackedSquares(b, false) & b.whiteKing());
}
