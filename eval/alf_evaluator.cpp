#include "eval/alf_evaluator.h"

namespace {

inline int sumOver(Bitboard pieces, const int* values) {
    int sum = 0;
    for (; pieces; pieces &= pieces - 1) sum += values[__builtin_ctzll(pieces)];
    return sum;
}

}  // namespace

int pieceSquareValue(PieceKind k, Square s) { return (k > EMPTY && k <= B_KING) ? alf_detail::pieceSquare.v[k][s] : 0; }

AlfEvaluator::AlfEvaluator() : generator(std::make_unique<MoveGenerator>()) {}

int AlfEvaluator::pieceSum(const Board& b) {
    // The score is a sum, so any walk over the set bits gives the same value.
    int sum = 0;
    for (const bool white : {true, false})
        for (PieceKind k = W_PAWN; k <= W_QUEEN; ++k)
            sum += sumOver(b.pieces(white, k), alf_detail::pieceSquare.v[kindOfColour(white, k)]);
    return sum;
}

int AlfEvaluator::evaluate(const Board& b) const { return pieceSum(b) + kingTerms(b.whiteKing(), b.blackKing()); }
