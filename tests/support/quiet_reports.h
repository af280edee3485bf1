#pragma once
// Report sinks for the tests of the search and the book, in place of the
// engine's protocol handler: they print nothing, so no test has to build the
// engine or capture standard output to keep a search quiet.
//
// QuietReports drops every report. RecordedReports keeps what it was told,
// report by report, for the tests that check what the search or the book
// reports rather than how a protocol writes it (the protocol handler's own
// tests do that). Moves are written as the xboard form writes them, on the
// board before the move ("e1xe2", "O-O"), so that a test sees the reporter
// hand over the right board.
#include <cstdint>
#include <string>
#include <vector>

#include "notation/can_move_parser.h"
#include "reports/protocol_reports.h"

namespace test_support {

class QuietReports : public ProtocolReports {
public:
    std::string moveText(Move move, const Board& board) const override { return coordinateMoveText(move, board); }
    void reportThinking(int, int, std::int64_t, std::int32_t, const char*, int) const override {}
    void reportSummary(std::int32_t, std::int64_t) const override {}
    void reportNoLegalMove() const override {}
    void reportResignation() const override {}
    void reportBookLine(const std::string&) const override {}
    void reportNoBookLine() const override {}
};

class RecordedReports : public QuietReports {
public:
    // A new best root move; the time is left out, it is never the same twice.
    struct Thinking {
        int depth, score;
        std::int32_t nodes;
        std::string line;
        int mate;
    };

    void reportThinking(int depth, int score, std::int64_t, std::int32_t nodes, const char* line,
                        int mate) const override {
        thinking.push_back({depth, score, nodes, line, mate});
    }
    void reportSummary(std::int32_t nodes, std::int64_t) const override { summaries.push_back(nodes); }
    void reportNoLegalMove() const override { ++noLegalMoves; }
    void reportResignation() const override { ++resignations; }
    void reportBookLine(const std::string& line) const override { bookLines.push_back(line); }
    void reportNoBookLine() const override { ++noBookLines; }

    void clear() {
        thinking.clear();
        summaries.clear();
        bookLines.clear();
        noLegalMoves = resignations = noBookLines = 0;
    }

    // The reports so far, oldest first; the summaries by their node counts.
    mutable std::vector<Thinking> thinking;
    mutable std::vector<std::int32_t> summaries;
    mutable std::vector<std::string> bookLines;
    // How often the search found no legal move, and how often the fixed-depth
    // search gave up.
    mutable int noLegalMoves = 0;
    mutable int resignations = 0;
    // How often the book had no line for the game before White's move.
    mutable int noBookLines = 0;
};

}  // namespace test_support
