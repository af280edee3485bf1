// The protocol handler writes the reports of the search and the book in the
// form of the protocol spoken: the thinking line, the two summary lines, the
// book's line (UCI only) and a move. What the search and the book report is
// tested with a recording sink in their own tests; here, how it is written.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/board.h"
#include "engine/protocol_handler.h"
#include "tests/support/test_moves.h"

namespace {

class ProtocolHandlerTest : public testing::Test {
protected:
    ProtocolHandlerTest() {
        testing::internal::CaptureStdout();
        handler = std::make_unique<ProtocolHandler>(nullptr);
        startText = testing::internal::GetCapturedStdout();
    }
    // What the handler printed while running f.
    template <typename F> std::string printed(F f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<ProtocolHandler> handler;
    std::string startText;
};

TEST_F(ProtocolHandlerTest, StartsInXboardMode) {
    EXPECT_EQ(startText, "feature done=0\n");
    EXPECT_EQ(handler->mode, XBOARD_MODE);
    EXPECT_FALSE(handler->forceMode);
}

TEST_F(ProtocolHandlerTest, XboardThinkingLineHasCentisecondsAndTheLine) {
    EXPECT_EQ(printed([&] { handler->reportThinking(1, -5, 0, 2, "e1xe2 ", 0); }), "1 -5 0 2 e1xe2 \n");
    // A king won without a mate found keeps the search's score.
    EXPECT_EQ(printed([&] { handler->reportThinking(6, 200000, 1234567, 836983, "e7-e5 ", 0); }),
              "6 200000 123 836983 e7-e5 \n");
}

TEST_F(ProtocolHandlerTest, MatesAreWrittenWithTheirDistance) {
    EXPECT_EQ(printed([&] { handler->reportThinking(4, 200000, 0, 90, "b6-b7 ", 1); }), "4 100001 0 90 b6-b7 \n");
    EXPECT_EQ(printed([&] { handler->reportThinking(4, -200000, 0, 90, "a8-a7 b6-b7 ", -1); }),
              "4 -100001 0 90 a8-a7 b6-b7 \n");
    handler->mode = UCI_MODE;
    EXPECT_EQ(printed([&] { handler->reportThinking(6, 200000, 0, 90, "b6b7 ", 3); }),
              "info depth 6 score mate 3 time 0 nodes 90 pv b6b7 \n");
    EXPECT_EQ(printed([&] { handler->reportThinking(6, -200000, 0, 90, "a8a7 b6b7 ", -2); }),
              "info depth 6 score mate -2 time 0 nodes 90 pv a8a7 b6b7 \n");
}

TEST_F(ProtocolHandlerTest, UciThinkingLineHasMillisecondsInTensAndThePv) {
    handler->mode = UCI_MODE;
    EXPECT_EQ(printed([&] { handler->reportThinking(1, -5, 0, 2, "e1e2 ", 0); }),
              "info depth 1 score cp -5 time 0 nodes 2 pv e1e2 \n");
    EXPECT_EQ(printed([&] { handler->reportThinking(6, -11, 1404999, 836983, "e7e5 f1c4 ", 0); }),
              "info depth 6 score cp -11 time 1400 nodes 836983 pv e7e5 f1c4 \n");
}

TEST_F(ProtocolHandlerTest, SummaryLinesInBothModes) {
    EXPECT_EQ(printed([&] { handler->reportSummary(1613431, 299450); }),
              "Analysed:1613431\nSearch time: 0.29945 Speed: 5387981 nodes/s.\n");
    // Too short for the clock to see: no speed.
    EXPECT_EQ(printed([&] { handler->reportSummary(2, 0); }), "Analysed:2\nSearch time: 0 Speed: 0 nodes/s.\n");
    handler->mode = UCI_MODE;
    EXPECT_EQ(printed([&] { handler->reportSummary(1613431, 299450); }),
              "info nodes 1613431 time 299 nps 5387981\n");
}

TEST_F(ProtocolHandlerTest, BookLineGoesToUciInterfacesOnly) {
    EXPECT_EQ(printed([&] { handler->reportBookLine("e2e4 e7e5 "); }), "");
    handler->mode = UCI_MODE;
    EXPECT_EQ(printed([&] { handler->reportBookLine("e2e4 e7e5 "); }), "info pv e2e4 e7e5 \n");
}

TEST_F(ProtocolHandlerTest, NoticesAreUciLinesInUciMode) {
    EXPECT_EQ(printed([&] { handler->reportNoBookLine(); }), "--------------------\n");
    EXPECT_EQ(printed([&] { handler->reportNoLegalMove(); }), "**tormalind mated**\n");
    EXPECT_EQ(printed([&] { handler->reportResignation(); }), "resign\n");
    handler->mode = UCI_MODE;
    EXPECT_EQ(printed([&] { handler->reportNoBookLine(); }), "info string --------------------\n");
    EXPECT_EQ(printed([&] { handler->reportNoLegalMove(); }), "info string **tormalind mated**\n");
    // Printed by the benchmark alone, a console aid.
    EXPECT_EQ(printed([&] { handler->reportResignation(); }), "resign\n");
}

TEST_F(ProtocolHandlerTest, MovesInTheFormOfTheMode) {
    struct Case {
        const char* fen;
        const char* move;
        const char* xboard;
    };
    const Case cases[] = {
        {startPositionFen, "e2e4", "e2-e4"},
        {"4k3/8/8/8/8/8/4q3/4K3 w - - 0 1", "e1e2", "e1xe2"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O"},
        {"k7/4P3/8/8/8/8/8/7K w - - 0 1", "e7e8q", "e7-e8q"},
    };
    for (const Case& c : cases) {
        const Board board(c.fen);
        const Move m = test_support::generatedMove(board, c.move);
        ASSERT_NE(m, NO_MOVE) << c.move;
        handler->mode = XBOARD_MODE;
        EXPECT_EQ(handler->moveText(m, board), c.xboard);
        handler->mode = UCI_MODE;
        EXPECT_EQ(handler->moveText(m, board), c.move);
    }
}

}  // namespace
