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
    const auto& v = alf_detail::pieceSquare.v;
    int sum = sumOver(b.w_pawn, v[W_PAWN]) + sumOver(b.w_knight, v[W_KNIGHT]) + sumOver(b.w_bishop, v[W_BISHOP]) +
              sumOver(b.w_rook, v[W_ROOK]) + sumOver(b.w_queen, v[W_QUEEN]);
    sum += sumOver(b.b_pawn, v[B_PAWN]) + sumOver(b.b_knight, v[B_KNIGHT]) + sumOver(b.b_bishop, v[B_BISHOP]) +
           sumOver(b.b_rook, v[B_ROOK]) + sumOver(b.b_queen, v[B_QUEEN]);
    return sum;
}

int AlfEvaluator::evaluate(const Board& b) const { return pieceSum(b) + kingTerms(b.whiteKing(), b.blackKing()); }
