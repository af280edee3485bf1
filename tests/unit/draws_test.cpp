// Draws the search knows of: a stalemate in the tree scores 0, and a root
// move that brings back a position of the game scores 0 without a search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_positions.h"
#include "notation/can_move_parser.h"
#include "search/alpha_beta_negamax_searcher.h"
#include "tests/support/quiet_reports.h"

namespace {

std::int64_t standingClock() { return 0; }

class DrawsTest : public testing::Test {
protected:
    DrawsTest() : searcher(std::make_unique<AlphaBetaNegamaxSearcher>(&reports)) {
        searcher->readClock = searcher->readWallClock = standingClock;
    }
    // A game from the FEN through the coordinate moves; its positions are
    // recorded as the engine's game operations record them.
    Board play(const char* fen, const std::vector<const char*>& moves) {
        Board board(fen);
        game.start(board);
        for (const char* text : moves) {
            const Move m = parser.textToMove(text, board);
            board.doMove(m);
            game.played(board, m);
        }
        return board;
    }
    std::string thinkToDepth(Board& board, int depth, const GamePositions* positions) {
        SearchLimits limits;
        limits.maxDepth = depth;
        reports.clear();
        return uciMoveText(searcher->think(board, limits, positions));
    }

    test_support::RecordedReports reports;
    std::unique_ptr<AlphaBetaNegamaxSearcher> searcher;
    CANMoveParser parser;
    GamePositions game;
};

// White mates with Qb7; the king steps Kb5, Kc7 and Kd7 would stalemate, and
// used to score as wins as well.
TEST_F(DrawsTest, MateInOneIsPlayedAtEveryDepthFromTwo) {
    for (int depth = 2; depth <= 6; ++depth) {
        Board board("k7/8/1QK5/8/8/8/8/8 w - - 0 1");
        EXPECT_EQ(thinkToDepth(board, depth, nullptr), "b6b7") << "depth " << depth;
        EXPECT_EQ(reports.thinking.back().score, MATE_SCORE) << "depth " << depth;
    }
}

// The queen is up: from here White's best move at depth 4 is Kf1. After
// Kf1 Kd7 Ke1 Kd6 the position is back, and Kf1 would only repeat it.
constexpr const char* QUEEN_UP = "8/8/3k4/8/8/2Q5/8/4K3 w - - 0 1";

TEST_F(DrawsTest, AheadTheEnginePlaysItsBestMoveThatDoesNotRepeat) {
    Board fresh = play(QUEEN_UP, {});
    EXPECT_EQ(thinkToDepth(fresh, 4, &game), "e1f1");
    Board back = play(QUEEN_UP, {"e1f1", "d6d7", "f1e1", "d7d6"});
    EXPECT_EQ(thinkToDepth(back, 4, &game), "c3g7");
    // Without the game's positions it would repeat.
    EXPECT_EQ(thinkToDepth(back, 4, nullptr), "e1f1");
}

TEST_F(DrawsTest, BehindTheEngineHeadsForTheRepetition) {
    Board board = play(QUEEN_UP, {"e1f1", "d6d7", "f1e1"});
    EXPECT_EQ(thinkToDepth(board, 4, &game), "d7d6");
    ASSERT_FALSE(reports.thinking.empty());
    EXPECT_EQ(reports.thinking.back().score, 0);
    EXPECT_EQ(reports.thinking.back().line, "d7-d6 ");
}

TEST_F(DrawsTest, ARepeatingRootMoveCostsNoNodes) {
    Board board = play(QUEEN_UP, {"e1f1", "d6d7", "f1e1", "d7d6"});
    const Move repeating = parser.textToMove("e1f1", board);
    // The same root list with the repeating move last, and without it: the
    // moves before it are searched alike, and it adds nothing.
    std::vector<RootMove> without, with;
    const auto moves = searcher->moveGenerator->generateMoves(board);
    for (const Move m : *moves)
        if (m != repeating) without.push_back({m, 0});
    with = without;
    with.push_back({repeating, 5});
    searcher->search(board, without, 4);
    const std::int32_t nodesWithout = searcher->nodeCount;
    searcher->game = &game;
    searcher->search(board, with, 4);
    searcher->game = nullptr;
    EXPECT_EQ(searcher->nodeCount, nodesWithout);
    EXPECT_EQ(with.back().score, 0);
}

TEST(GamePositions, CountsThePositionsSinceTheLastCaptureOrPawnMove) {
    CANMoveParser parser;
    GamePositions game;
    Board board("4k3/8/8/8/8/8/4P3/4K1N1 w - - 0 1");
    game.start(board);
    const auto play = [&](const char* text) {
        const Move m = parser.textToMove(text, board);
        board.doMove(m);
        game.played(board, m);
    };
    const PositionKey start = positionKeyOf(board);
    for (const char* m : {"g1f3", "e8d8", "f3g1", "d8e8"}) play(m);
    EXPECT_EQ(game.occurrences(start), 2);
    play("g1f3");
    const PositionKey knightOut = positionKeyOf(board);
    EXPECT_EQ(game.occurrences(knightOut), 2);
    // A pawn move: nothing before it can come again.
    for (const char* m : {"e8d8", "e2e3", "d8e8", "f3g1"}) play(m);
    EXPECT_EQ(game.occurrences(positionKeyOf(board)), 1);
    EXPECT_EQ(game.occurrences(start), 0);
    // Taking moves back restores the count from before.
    for (int i = 0; i < 4; ++i) game.takeBack();
    EXPECT_EQ(game.occurrences(knightOut), 2);
    EXPECT_EQ(game.size(), 6u);
}

TEST(PositionKey, SideRightsAndAPossibleEnPassantMakeADifference) {
    const auto key = [](const char* fen) { return positionKeyOf(Board(fen)); };
    EXPECT_EQ(key("4k3/8/8/8/8/8/8/4K2R w K - 0 1"), key("4k3/8/8/8/8/8/8/4K2R w K - 7 30"));
    EXPECT_NE(key("4k3/8/8/8/8/8/8/4K2R w K - 0 1"), key("4k3/8/8/8/8/8/8/4K2R w - - 0 1"));
    EXPECT_NE(key("4k3/8/8/8/8/8/8/4K2R w K - 0 1"), key("4k3/8/8/8/8/8/8/4K2R b K - 0 1"));
    // After e2-e4 a black pawn on d4 could take en passant; on a4 it could not.
    EXPECT_NE(key("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"), key("4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1"));
    EXPECT_EQ(key("4k3/8/8/8/p3P3/8/8/4K3 b - e3 0 1"), key("4k3/8/8/8/p3P3/8/8/4K3 b - - 0 1"));
}

}  // namespace
