// What the search tells the interface goes through the report interface, in
// order, and nothing reaches standard output on any other way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notation/can_move_parser.h"
#include "reports/protocol_reports.h"
#include "search/alpha_beta_negamax_searcher.h"

namespace {

// Writes down every report, one word for each kind (with the line of a
// thinking report). The second move text of each line is too long for the
// line's text, so that a line is cut there.
class RecordingReports : public ProtocolReports {
public:
    std::string moveText(Move move, const Board&) const override {
        return ++textsOfLine == 2 ? std::string(600, 'x') : uciMoveText(move);
    }
    void reportThinking(int, int, std::int64_t, std::int32_t, const char* line, int) const override {
        events.push_back(std::string("thinking ") + line);
        textsOfLine = 0;
    }
    void reportSummary(std::int32_t, std::int64_t) const override { events.push_back("summary"); }
    void reportNoLegalMove() const override { events.push_back("no legal move"); }
    void reportResignation() const override { events.push_back("resignation"); }
    void reportBookLine(const std::string&) const override { events.push_back("book line"); }
    void reportNoBookLine() const override { events.push_back("no book line"); }

    mutable std::vector<std::string> events;
    mutable int textsOfLine = 0;
};

struct SearchRun {
    Move move;
    std::vector<std::string> events;
    std::string printed;
};

SearchRun runSearch(const char* fen, bool fixedDepth) {
    RecordingReports reports;
    AlphaBetaNegamaxSearcher searcher(&reports);
    Board board(fen);
    testing::internal::CaptureStdout();
    const Move m = fixedDepth ? searcher.searchFixedDepth(board) : searcher.think(board, 0.0f);
    return {m, reports.events, testing::internal::GetCapturedStdout()};
}

const char* const MATED_WHITE = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
const char* const STALEMATED_BLACK = "k7/8/1Q6/8/8/8/8/7K b - - 0 1";

TEST(SearchReports, NoLegalMoveIsReportedNotPrinted) {
    for (const char* fen : {MATED_WHITE, STALEMATED_BLACK}) {
        const SearchRun thought = runSearch(fen, false);
        EXPECT_EQ(thought.move, NO_MOVE) << fen;
        EXPECT_EQ(thought.events, (std::vector<std::string>{"summary", "no legal move"})) << fen;
        EXPECT_EQ(thought.printed, "") << fen;

        const SearchRun fixed = runSearch(fen, true);
        EXPECT_EQ(fixed.move, NO_MOVE) << fen;
        EXPECT_EQ(fixed.events, (std::vector<std::string>{"summary", "resignation"})) << fen;
        EXPECT_EQ(fixed.printed, "") << fen;
    }
}

TEST(SearchReports, ALineTooLongForItsTextEndsWithItsLastWholeMove) {
    const SearchRun run = runSearch(startPositionFen, false);
    EXPECT_NE(run.move, NO_MOVE);
    EXPECT_EQ(run.printed, "");
    int summaries = 0;
    for (const std::string& e : run.events) {
        if (e == "summary") {
            ++summaries;
            continue;
        }
        // Only the root move fits: nothing of the line after the long text.
        ASSERT_EQ(e.rfind("thinking ", 0), 0u) << e;
        EXPECT_EQ(e.size(), std::string("thinking ").size() + 5) << e;
        EXPECT_EQ(e.back(), ' ') << e;
    }
    EXPECT_EQ(summaries, 3);
}

}  // namespace
