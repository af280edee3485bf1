#pragma once
// Material plus piece-square bonuses, nothing else.
#include <memory>

#include "eval/evaluator.h"
#include "eval/piece_square_tables.h"
#include "movegen/move_generator.h"

constexpr int PAWN_VALUE = 100;
constexpr int KNIGHT_VALUE = 300;
constexpr int BISHOP_VALUE = 300;
constexpr int ROOK_VALUE = 500;
constexpr int QUEEN_VALUE = 1000;

// What one piece of a kind on a square adds to White's score (negative for
// Black's pieces); 0 for an empty square. Kings count their table entry only.
int pieceSquareValue(PieceKind k, Square s);

namespace alf_detail {
// Material plus table entry of one piece of each kind on each square, signed
// for White, index [kind][square]; rows 0 and 13-15 (no piece) are 0.
struct PieceSquareValues {
    int v[16][64];
};
constexpr PieceSquareValues buildPieceSquareValues(bool kings) {
    PieceSquareValues t{};
    for (int s = 0; s < 64; ++s) {
        t.v[W_PAWN][s] = PAWN_VALUE + WHITE_PAWN_TABLE[s];
        t.v[W_KNIGHT][s] = KNIGHT_VALUE + KNIGHT_TABLE[s];
        t.v[W_BISHOP][s] = BISHOP_VALUE + BISHOP_TABLE[s];
        t.v[W_ROOK][s] = ROOK_VALUE;
        t.v[W_QUEEN][s] = QUEEN_VALUE;
        t.v[W_KING][s] = kings ? WHITE_KING_TABLE[s] : 0;
        t.v[B_PAWN][s] = -(PAWN_VALUE + BLACK_PAWN_TABLE[s]);
        t.v[B_KNIGHT][s] = -(KNIGHT_VALUE + KNIGHT_TABLE[s]);
        t.v[B_BISHOP][s] = -(BISHOP_VALUE + BISHOP_TABLE[s]);
        t.v[B_ROOK][s] = -ROOK_VALUE;
        t.v[B_QUEEN][s] = -QUEEN_VALUE;
        t.v[B_KING][s] = kings ? -BLACK_KING_TABLE[s] : 0;
    }
    return t;
}
inline constexpr PieceSquareValues pieceSquare = buildPieceSquareValues(true);
// The same without the kings: the part of the score that a move changes by
// what it moves, captures and promotes.
inline constexpr PieceSquareValues pieceSquareNoKings = buildPieceSquareValues(false);
}  // namespace alf_detail

class AlfEvaluator : public Evaluator {
public:
    AlfEvaluator();
    int evaluate(const Board& board) const override;

    // evaluate(board) == pieceSum(board) + kingTerms(board's two king sets).
    // The pieces other than the kings: a sum over the piece boards, which a
    // searcher can keep up to date move by move with pieceSumChange.
    static int pieceSum(const Board& board);
    // The kings' table entries; each king is found as evaluate finds it, by
    // the highest bit of its colour's king set.
    static int kingTerms(Bitboard whiteKing, Bitboard blackKing) {
        return alf_detail::pieceSquare.v[W_KING][highestBit(whiteKing)] +
               alf_detail::pieceSquare.v[B_KING][highestBit(blackKing)];
    }
    // How much pieceSum changes when the move is played: the mover leaves
    // its square, it (or the promoted piece) lands on the target, and the
    // captured piece leaves its square (beside the target for en passant).
    // Rooks have no table, so a castling rook changes nothing.
    static int pieceSumChange(Move m) {
        using alf_detail::pieceSquareNoKings;
        const PieceKind piece = movePiece(m);
        const Square from = moveFrom(m), to = moveTo(m);
        const bool pawn = piece == W_PAWN || piece == B_PAWN;
        const PieceKind placed = pawn && isPromotion(m) ? movePromoted(m) : piece;
        Square victim = to;
        if (pawn && isEnPassant(m) && !isPromotion(m)) victim = piece == W_PAWN ? to + 8 : to - 8;
        return pieceSquareNoKings.v[placed][to] - pieceSquareNoKings.v[piece][from] -
               pieceSquareNoKings.v[moveCaptured(m)][victim];
    }

private:
    // Kept because the design gives every evaluator attack tables of its
    // own; nothing reads it, scoring needs no attacks.
    std::unique_ptr<MoveGenerator> generator;
};
