/*
 * Checks the static evaluation at two levels: whole positions loaded from FEN text against exact
 * scores, then single piece-and-square values against each other and against a few fixed numbers.
 * Scores count in White's favour whoever is to move, so the position after e2-e4 gives +13
 * although Black moves next. The table checks help to trace a wrong position score to a square.
 */
#include <gtest/gtest.h>

#include "eval/alf_evaluator.h"

namespace {

struct EvalCase {
    const char* fen;
    int score;
};

class EvaluateTest : public testing::TestWithParam<EvalCase> {};

TEST_P(EvaluateTest, ScoresFromWhitesSide) {
    const AlfEvaluator evaluator;
    const Board board(GetParam().fen);
    EXPECT_EQ(evaluator.evaluate(board), GetParam().score) << GetParam().fen;
}

// The kings on e1 and e8 cancel out, so one added piece shows its value on that square: a white
// pawn gives 110 on a2 but 95 on e2, and a black one on a7 gives -110.
INSTANTIATE_TEST_SUITE_P(
    Positions, EvaluateTest,
    testing::Values(EvalCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
                    EvalCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 13},
                    EvalCase{"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", 0},
                    EvalCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
                    EvalCase{"6k1/8/8/8/8/8/8/6K1 w - - 0 1", 0},
                    EvalCase{"4k3/8/8/8/8/8/8/1K6 w - - 0 1", 10},
                    EvalCase{"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", 310},
                    EvalCase{"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", 110},
                    EvalCase{"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 95},
                    EvalCase{"4k3/p7/8/8/8/8/8/4K3 w - - 0 1", -110},
                    EvalCase{"4k3/8/8/8/8/2R5/8/4K3 w - - 0 1", 500},
                    EvalCase{"4k3/8/8/8/8/8/8/4K2q w - - 0 1", -1000}));

// The tables are drawn with rank 8 on top; the black tables mirror the white
// ones between ranks 1 and 8, and knights and bishops read alike from both
// sides.
TEST(PieceSquareTables, BlackTablesMirrorWhiteOnes) {
    for (int s = 0; s < 64; ++s) {
        // Flips the rank and keeps the file: e2 is 51, which gives (7 - 6) * 8 + 3 = 11, e7.
        const int mirrored = (7 - s / 8) * 8 + s % 8;
        EXPECT_EQ(pieceSquareValue(B_PAWN, s), -pieceSquareValue(W_PAWN, mirrored)) << s;
        EXPECT_EQ(pieceSquareValue(B_KING, s), -pieceSquareValue(W_KING, mirrored)) << s;
        EXPECT_EQ(pieceSquareValue(W_KNIGHT, s), pieceSquareValue(W_KNIGHT, mirrored)) << s;
        EXPECT_EQ(pieceSquareValue(W_BISHOP, s), pieceSquareValue(W_BISHOP, mirrored)) << s;
    }
    // Spot checks by square name: a white pawn on d2 is -5, on e7 +20.
    EXPECT_EQ(pieceSquareValue(W_PAWN, squareFromName('d', '2')), 95);
    EXPECT_EQ(pieceSquareValue(W_PAWN, squareFromName('e', '7')), 120);
    EXPECT_EQ(pieceSquareValue(W_KING, squareFromName('g', '1')), 10);
    EXPECT_EQ(pieceSquareValue(B_KING, squareFromName('c', '8')), -4);
}

}  // namespace
