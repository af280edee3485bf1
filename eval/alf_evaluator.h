#pragma once
// Material plus piece-square bonuses, nothing else.
#include <memory>

#include "eval/evaluator.h"
#include "movegen/move_generator.h"

constexpr int PAWN_VALUE = 100;
constexpr int KNIGHT_VALUE = 300;
constexpr int BISHOP_VALUE = 300;
constexpr int ROOK_VALUE = 500;
constexpr int QUEEN_VALUE = 1000;

// What one piece of a kind on a square adds to White's score (negative for
// Black's pieces); 0 for an empty square. Kings count their table entry only.
int pieceSquareValue(PieceKind k, Square s);

class AlfEvaluator : public Evaluator {
public:
    AlfEvaluator();
    int evaluate(const Board& board) const override;

private:
    // Built with every evaluator, as every owner of attack tables builds its
    // own; scoring does not need it.
    std::unique_ptr<MoveGenerator> generator;
};
