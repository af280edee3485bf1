#include "eval/alf_evaluator.h"

#include "eval/piece_square_tables.h"

namespace {

// Material plus table entry of one piece of each kind on each square, signed
// for White. Index [kind][square].
struct PieceSquareValues {
    int v[13][64];
};
constexpr PieceSquareValues buildPieceSquareValues() {
    PieceSquareValues t{};
    for (int s = 0; s < 64; ++s) {
        t.v[W_PAWN][s] = PAWN_VALUE + WHITE_PAWN_TABLE[s];
        t.v[W_KNIGHT][s] = KNIGHT_VALUE + KNIGHT_TABLE[s];
        t.v[W_BISHOP][s] = BISHOP_VALUE + BISHOP_TABLE[s];
        t.v[W_ROOK][s] = ROOK_VALUE;
        t.v[W_QUEEN][s] = QUEEN_VALUE;
        t.v[W_KING][s] = WHITE_KING_TABLE[s];
        t.v[B_PAWN][s] = -(PAWN_VALUE + BLACK_PAWN_TABLE[s]);
        t.v[B_KNIGHT][s] = -(KNIGHT_VALUE + KNIGHT_TABLE[s]);
        t.v[B_BISHOP][s] = -(BISHOP_VALUE + BISHOP_TABLE[s]);
        t.v[B_ROOK][s] = -ROOK_VALUE;
        t.v[B_QUEEN][s] = -QUEEN_VALUE;
        t.v[B_KING][s] = -BLACK_KING_TABLE[s];
    }
    return t;
}
constexpr PieceSquareValues pieceSquare = buildPieceSquareValues();

inline int sumOver(Bitboard pieces, const int* values) {
    int sum = 0;
    for (; pieces; pieces &= pieces - 1) sum += values[__builtin_ctzll(pieces)];
    return sum;
}

}  // namespace


int pieceSquareValue(PieceKind k, Square s) { return (k > EMPTY && k <= B_KING) ? pieceSquare.v[k][s] : 0; }

AlfEvaluator::AlfEvaluator() : generator(std::make_unique<MoveGenerator>()) {}

int AlfEvaluator::evaluate(const Board& b) const {
    // The score is a sum, so any walk over the set bits gives the same value.
    int sum = sumOver(b.w_pawn, pieceSquare.v[W_PAWN]) + sumOver(b.w_knight, pieceSquare.v[W_KNIGHT]) +
              sumOver(b.w_bishop, pieceSquare.v[W_BISHOP]) + sumOver(b.w_rook, pieceSquare.v[W_ROOK]) +
              sumOver(b.w_queen, pieceSquare.v[W_QUEEN]);
    sum += sumOver(b.b_pawn, pieceSquare.v[B_PAWN]) + sumOver(b.b_knight, pieceSquare.v[B_KNIGHT]) +
           sumOver(b.b_bishop, pieceSquare.v[B_BISHOP]) + sumOver(b.b_rook, pieceSquare.v[B_ROOK]) +
           sumOver(b.b_queen, pieceSquare.v[B_QUEEN]);
    sum += pieceSquare.v[W_KING][highestBit(b.whiteKing())];
    sum += pieceSquare.v[B_KING][highestBit(b.blackKing())];
    return sum;
}
