#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "search/alpha_beta_negamax_searcher.h"
#include "tests/support/board_check.h"
#include "tests/support/quiet_reports.h"
#include "tests/support/test_generator.h"

namespace {

using test_support::generator;

// Every field a search could disturb, history included.
void expectSameBoard(const Board& actual, const Board& expected) {
    // The fault text is empty when the boards agree, so a failure prints what differs.
    EXPECT_EQ(board_check::differenceFault(expected, actual), "");
}

class SearchTest : public testing::Test {
protected:
    SearchTest() : searcher(std::make_unique<AlphaBetaNegamaxSearcher>(&reports)) {}
    // A node searched as a root reply would be: the root is ply 1.
    int alphaBeta(Board& board, int depth, int alpha, int beta) {
        // Counting starts again at each call, so a test that compares two searches must save the
        // first count before it starts the second.
        searcher->nodeCount = 0;
        searcher->ply = 2;
        return searcher->alphaBeta(board, depth, alpha, beta);
    }
    int quiescence(Board& board, int depth, int alpha, int beta) {
        searcher->nodeCount = 0;
        searcher->ply = 2;
        return searcher->quiescence(board, depth, alpha, beta);
    }
    // Rows and columns of pv both count in plies, so the line found at ply 2 starts at pv[2][2],
    // not at pv[2][0].
    std::string uciMoveAt(int row, int i) const { return uciMoveText(searcher->pv[row][i]); }

    // Declared before the searcher, which is given its address: members are built in this order
    // and destroyed in reverse, so the sink outlives its user.
    test_support::RecordedReports reports;
    std::unique_ptr<AlphaBetaNegamaxSearcher> searcher;
};

constexpr int INF = INFINITY_SCORE;

// Scores are from the side to move: -MATE_SCORE when its own king is gone, MATE_SCORE when the
// other one is. The value comes back unclipped even when it lies outside the window, as with beta
// 5.
TEST_F(SearchTest, MissingKingScoresAsCapturedAtAnyDepthAndWindow) {
    for (const int depth : {0, 1, 3}) {
        for (const int beta : {INF, 5, -INF + 1}) {
            Board board("4k3/8/8/8/8/8/8/8 w - - 0 1");
            EXPECT_EQ(alphaBeta(board, depth, -INF, beta), -MATE_SCORE);
            EXPECT_EQ(searcher->nodeCount, 1);
            // pvLength is the index after the last move, not a count: at ply 2 the value 2 means
            // an empty line and 3 a line of one move.
            EXPECT_EQ(searcher->pvLength[2], 2);
        }
    }
    Board blackless("8/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(alphaBeta(blackless, 2, -INF, INF), -MATE_SCORE);
    Board blacklessWhiteToMove("8/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(alphaBeta(blacklessWhiteToMove, 2, -INF, INF), MATE_SCORE);
}

TEST_F(SearchTest, CapturingTheKingWinsAndIsThePrincipalVariation) {
    Board board("4k3/8/8/8/8/8/8/4RK2 w - - 0 1");
    const Board before = board;
    EXPECT_EQ(alphaBeta(board, 1, -INF, INF), MATE_SCORE);
    EXPECT_EQ(searcher->pvLength[2], 3);
    EXPECT_EQ(uciMoveAt(2, 2), "e1e8");
    expectSameBoard(board, before);
    // The quiescence search finds the same through its capture list.
    EXPECT_EQ(quiescence(board, -1, -INF, INF), MATE_SCORE);
}

// At depth 0 alphaBeta counts the position once and quiescence counts the same position again,
// hence the same score with one node more.
TEST_F(SearchTest, HorizonHandsOverToQuiescenceWithOneMoreNode) {
    Board board("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const int q = quiescence(board, -1, -INF, INF);
    // Read here because the alphaBeta helper sets nodeCount back to zero.
    const int qNodes = searcher->nodeCount;
    EXPECT_EQ(alphaBeta(board, 0, -INF, INF), q);
    EXPECT_EQ(searcher->nodeCount, qNodes + 1);
}

TEST_F(SearchTest, ClosedWindowPlaysNothing) {
    Board board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const Board before = board;
    EXPECT_EQ(alphaBeta(board, 3, -INF, -INF), -INF);
    EXPECT_EQ(searcher->nodeCount, 1);
    expectSameBoard(board, before);
}

TEST_F(SearchTest, StalemateIsADrawAndMateIsNot) {
    // In every position Black is to move and every king move walks into
    // White's pieces. Only the side that is not in check and has no legal
    // move at all is stalemated; a cut-off on the first capture (beta at the
    // lost-king score) must not hide a legal quiet move further down.
    struct Case {
        const char* fen;
        int beta;
        int expected;  // NOT_MATE: any score above the lost king's
    };
    constexpr int NOT_MATE = 1;
    const Case cases[] = {
        {"k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", INF, 0},                      // stalemate
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", INF, -MATE_SCORE},            // mate
        {"k7/1R6/2K5/8/8/8/8/8 b - - 0 1", -MATE_SCORE, 0},              // Kxb7 cuts off, nothing is legal
        {"k7/1R6/2K5/8/7p/8/8/8 b - - 0 1", -MATE_SCORE, -MATE_SCORE},  // ... but h4-h3 is
        {"k7/1R6/2K5/8/7p/8/8/8 b - - 0 1", INF, NOT_MATE},              // which the full window finds
    };
    for (const Case& c : cases) {
        Board board(c.fen);
        const Board before = board;
        const int score = alphaBeta(board, 2, -INF, c.beta);
        if (c.expected == NOT_MATE) {
            EXPECT_GT(score, -MATE_SCORE) << c.fen;
        } else {
            EXPECT_EQ(score, c.expected) << c.fen << " beta " << c.beta;
        }
        if (score == 0) {
            EXPECT_EQ(searcher->pvLength[2], 2) << c.fen;
        }
        expectSameBoard(board, before);
    }
}

TEST_F(SearchTest, SameSearchTwiceGivesSameResult) {
    Board board("2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - - 0 1");
    const Board before = board;
    const int first = alphaBeta(board, 3, -INF, INF);
    const int firstNodes = searcher->nodeCount;
    // Copied out because the second search writes its line into the same row.
    const std::vector<Move> firstLine(searcher->pv[2] + 2, searcher->pv[2] + searcher->pvLength[2]);
    const int second = alphaBeta(board, 3, -INF, INF);
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstNodes, searcher->nodeCount);
    EXPECT_EQ(firstLine, std::vector<Move>(searcher->pv[2] + 2, searcher->pv[2] + searcher->pvLength[2]));
    expectSameBoard(board, before);
}

TEST_F(SearchTest, QuiescenceFloorAndQuietPositionsGiveTheStaticScore) {
    Board board("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");  // exd5 is on, but not at the floor
    const int staticScore = searcher->evaluator->evaluate(board);
    // The static score is returned as it is, not clipped to the window of 5 to 6.
    EXPECT_EQ(quiescence(board, QUIESCENCE_FLOOR, 5, 6), staticScore);
    EXPECT_EQ(searcher->nodeCount, 1);
    EXPECT_EQ(quiescence(board, -20, -INF, INF), staticScore);

    Board quiet("4k3/8/8/8/8/8/8/4K2R b - - 0 1");
    // The evaluator scores from White's side and quiescence from the side to move, so the sign
    // turns when Black is to move.
    EXPECT_EQ(quiescence(quiet, -1, -INF, INF), -searcher->evaluator->evaluate(quiet));
}

// With beta at 100 the static score is already enough: it is returned itself, not beta, and exd5
// is not tried, which the single node shows.
TEST_F(SearchTest, QuiescenceStandsPatAtOrAboveBeta) {
    Board board("4k3/8/8/3q4/4P3/8/8/RRRRK3 w - - 0 1");
    const int staticScore = searcher->evaluator->evaluate(board);
    EXPECT_GT(staticScore, 100);
    EXPECT_EQ(quiescence(board, -1, -INF, 100), staticScore);
    EXPECT_EQ(searcher->nodeCount, 1);
}

TEST_F(SearchTest, QuiescenceTakesAFreeQueen) {
    Board board("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    const Board before = board;
    const int score = quiescence(board, -1, -INF, INF);
    Board after("4k3/8/8/3P4/8/8/8/4K3 b - - 0 1");
    // No sign change here: Black's node returns the negated evaluation, and White's node negates
    // it once more.
    EXPECT_EQ(score, searcher->evaluator->evaluate(after));
    EXPECT_EQ(uciMoveAt(2, 2), "e4d5");
    expectSameBoard(board, before);
}

TEST_F(SearchTest, BlackToMoveNegatesTheScore) {
    // White's extra pawn on a2 and nothing to capture for Black.
    Board board("4k3/8/8/8/8/8/P7/4K3 b - - 0 1");
    EXPECT_EQ(quiescence(board, -1, -INF, INF), -110);
}

// What the search printed itself, past its reports, while running f.
template <typename F> std::string printed(F f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

TEST_F(SearchTest, ThinkWithNoTimeSearchesDepthsOneToThree) {
    Board board("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const Board before = board;
    const Move chosen = searcher->think(board, 0.0f);
    // One summary per depth searched. A depth may report several thinking lines, so for those just
    // the first and last depths are checked.
    EXPECT_EQ(reports.summaries.size(), 3u);
    ASSERT_FALSE(reports.thinking.empty());
    EXPECT_EQ(reports.thinking.front().depth, 1);
    EXPECT_EQ(reports.thinking.back().depth, 3);
    EXPECT_EQ(uciMoveText(chosen), "e2a6");
    expectSameBoard(board, before);
}

TEST_F(SearchTest, ThinkWithoutALegalMoveSaysSo) {
    Board board("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    const Board before = board;
    Move chosen = 1;
    const std::string text = printed([&] { chosen = searcher->think(board, 0.0f); });
    EXPECT_EQ(chosen, NO_MOVE);
    // A single summary with zero nodes: without a legal move there is no deepening to depths 2 and
    // 3.
    EXPECT_EQ(reports.summaries, std::vector<std::int32_t>{0});
    EXPECT_TRUE(reports.thinking.empty());
    EXPECT_EQ(reports.noLegalMoves, 1);
    EXPECT_EQ(text, "");
    expectSameBoard(board, before);
}

// In the second position castling is illegal as well, since the king would cross d1, which the
// rook on d2 attacks.
TEST_F(SearchTest, ThinkNeverReturnsAnIllegalRootMove) {
    // In check from the queen, every legal king move keeps a queen down, so
    // the illegal Kb2 (score 0, never searched) sorts above them all.
    for (const char* fen : {"7k/8/8/8/8/2q5/8/K7 w - - 0 1", "4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1"}) {
        Board board(fen);
        const Move chosen = searcher->think(board, 0.0f);
        ASSERT_NE(chosen, NO_MOVE) << fen;
        board.doMove(chosen);
        EXPECT_TRUE(generator().isLegalPosition(board)) << fen;
    }
}

TEST_F(SearchTest, PostSwitchesOnlyTheNewBestLines) {
    Board board("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");
    searcher->think(board, 0.0f);
    ASSERT_FALSE(reports.thinking.empty());
    const auto& first = reports.thinking.front();
    EXPECT_EQ(first.depth, 1);
    EXPECT_EQ(first.score, -5);
    // Kxe2 is the one legal move. The position after it counts once in alphaBeta at depth 0 and
    // once in quiescence, which makes 2.
    EXPECT_EQ(first.nodes, 2);
    EXPECT_EQ(first.line, "e1xe2 ");
    EXPECT_EQ(reports.summaries.size(), 3u);

    reports.clear();
    searcher->post = false;
    searcher->think(board, 0.0f);
    EXPECT_TRUE(reports.thinking.empty());
    ASSERT_EQ(reports.summaries.size(), 3u);
    EXPECT_EQ(reports.summaries.front(), 2);
}

// Clocks for the limits of think: one that stands still, so that only the
// limits end the deepening, and one that stands still through the depths
// always searched and jumps a year ahead as soon as an iteration may be cut
// off, so that the first look at the clock in it ends it.
std::int64_t standingClock() { return 0; }
// The clock function takes no arguments, so it finds its searcher through this pointer, which must
// be set before the clock is first read.
const Searcher* searcherOnTheClock = nullptr;
std::int64_t clockThatRunsOutPastTheMinimumDepth() {
    // In microseconds 2^45 is about 35.2 million seconds, or some 407 days, far past any deadline
    // set from a clock that stood at 0.
    return searcherOnTheClock->deadline == Searcher::NO_DEADLINE ? 0 : std::int64_t{1} << 45;
}

TEST_F(SearchTest, ThinkStopsAfterItsDepthLimitWhateverTheTime) {
    searcher->readClock = searcher->readWallClock = standingClock;
    for (const int limit : {1, 2, 5}) {
        Board board("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
        reports.clear();
        SearchLimits limits;
        limits.seconds = 10.0f;
        limits.stopAtSeconds = true;
        limits.maxDepth = limit;
        searcher->think(board, limits);
        EXPECT_EQ(reports.summaries.size(), static_cast<std::size_t>(limit));
        ASSERT_FALSE(reports.thinking.empty());
        EXPECT_EQ(reports.thinking.back().depth, limit);
    }
}

TEST_F(SearchTest, AnIterationCutOffAtTheDeadlinePlaysTheMoveOfTheDepthBefore) {
    Board board("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const Board before = board;
    // The whole of depth 4, and the move of depth 3.
    searcher->readClock = searcher->readWallClock = standingClock;
    SearchLimits limits;
    limits.maxDepth = 4;
    searcher->think(board, limits);
    ASSERT_EQ(reports.summaries.size(), 4u);
    const std::int32_t wholeDepth4 = reports.summaries.back();
    const Move atDepth3 = searcher->think(board, 0.0f);

    reports.clear();
    searcherOnTheClock = searcher.get();
    searcher->readClock = clockThatRunsOutPastTheMinimumDepth;
    limits.maxDepth = SearchLimits().maxDepth;
    limits.stopAtSeconds = true;
    const Move chosen = searcher->think(board, limits);
    EXPECT_TRUE(searcher->stopped);
    // Depths 1 to 3 whole, then the part of depth 4 before the cut.
    ASSERT_EQ(reports.summaries.size(), 4u);
    EXPECT_GT(reports.summaries.back(), 0);
    EXPECT_LT(reports.summaries.back(), wholeDepth4);
    EXPECT_EQ(chosen, atDepth3);
    expectSameBoard(board, before);

    // Without the hard limit the same clock leaves depth 4 whole.
    reports.clear();
    limits.stopAtSeconds = false;
    limits.maxDepth = 4;
    searcher->think(board, limits);
    EXPECT_FALSE(searcher->stopped);
    EXPECT_EQ(reports.summaries.back(), wholeDepth4);
}

TEST_F(SearchTest, TheWallClockCutsOffAnIterationAsTheProcessorClockDoes) {
    // A processor clock that stands still (the engine gets no processor time)
    // and a wall clock that runs out past the minimum depth: the deadline
    // still holds.
    Board board("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const Move atDepth3 = searcher->think(board, 0.0f);
    reports.clear();
    searcherOnTheClock = searcher.get();
    searcher->readClock = standingClock;
    searcher->readWallClock = clockThatRunsOutPastTheMinimumDepth;
    SearchLimits limits;
    limits.stopAtSeconds = true;
    EXPECT_EQ(searcher->think(board, limits), atDepth3);
    EXPECT_TRUE(searcher->stopped);
    EXPECT_EQ(reports.summaries.size(), 4u);
}

TEST_F(SearchTest, CastlingInThePrincipalVariationIsWrittenBeforeTheMove) {
    Board board("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    searcher->think(board, 0.0f);
    bool castles = false;
    // The space put in front lets castling match as the first move of a line, and the spaces
    // around O-O keep O-O-O from matching.
    for (const auto& t : reports.thinking) castles = castles || (" " + t.line).find(" O-O ") != std::string::npos;
    EXPECT_TRUE(castles);
}

TEST_F(SearchTest, FixedDepthSearchOfTheBenchmarkPositions) {
    struct Case {
        const char* epd;
        int nodes;
        const char* move;
    };
    // The node counts are exact, so a change to move ordering, pruning or evaluation can shift
    // them. The expected move is what this search plays, not the bm entry of the text: the third
    // case expects f3g5 where bm names Ra2. A null move stands for a resignation.
    const Case cases[] = {
        {"1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - - bm e4", 562274, nullptr},  // resigns
        {"2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - - bm Nxg2", 530745, "h4f3"},
        {"r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w - - bm Ra2", 1416933, "f3g5"},
    };
    for (const Case& c : cases) {
        Board board(c.epd);
        const Board before = board;
        Move chosen = NO_MOVE;
        // Cleared for each case, so that the resignations counted below belong to this position
        // alone.
        reports.clear();
        const std::string text = printed([&] { chosen = searcher->searchFixedDepth(board); });
        EXPECT_EQ(searcher->nodeCount, c.nodes) << c.epd;
        EXPECT_EQ(text, "");
        if (c.move) {
            EXPECT_EQ(uciMoveText(chosen), c.move);
            EXPECT_EQ(reports.resignations, 0);
        } else {
            EXPECT_EQ(chosen, NO_MOVE);
            EXPECT_EQ(reports.resignations, 1);
        }
        expectSameBoard(board, before);
    }
}

TEST_F(SearchTest, FixedDepthFromTheStartPlaysALegalMove) {
    Board board(startPositionFen);
    const Board before = board;
    const Move chosen = searcher->searchFixedDepth(board);
    // Compared before the chosen move is played, as doMove changes the board.
    expectSameBoard(board, before);
    ASSERT_NE(chosen, NO_MOVE);
    board.doMove(chosen);
    EXPECT_TRUE(generator().isLegalPosition(board));
}

}  // namespace
