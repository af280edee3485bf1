#pragma once
// Remembers which protocol is being spoken and whether xboard force mode is
// on, and writes the search's and the book's reports in that protocol's form.
#include <cstdint>
#include <string>

#include "reports/protocol_reports.h"

class Engine;

constexpr std::uint8_t XBOARD_MODE = 1;
constexpr std::uint8_t UCI_MODE = 2;

// The xboard protocol's score for a mate in N: XBOARD_MATE + N.
constexpr int XBOARD_MATE = 100000;

class ProtocolHandler : public ProtocolReports {
public:
    // Enters xboard mode, which prints "feature done=0".
    explicit ProtocolHandler(Engine* engine);

    void enterXboardMode();
    void enterUciMode();

    // The moves of the thinking lines and of the book line: coordinate text
    // with "-" or "x" and "O-O" for xboard; origin, target and promotion
    // letter for UCI, and for xboard's analysis, whose lines an interface's
    // analysis pane reads move by move. The move line itself is pure
    // coordinates in both.
    std::string moveText(Move move, const Board& board) const override;
    // A mate is written as UCI's "score mate N" and, for xboard, as the
    // score 100000 + N (mated: -100000 - N).
    void reportThinking(int depth, int score, std::int64_t elapsedMicros, std::int32_t nodes, const char* line,
                        int mate) const override;
    void reportSummary(std::int32_t nodes, std::int64_t elapsedMicros) const override;
    // "**tormalind mated**" (in UCI mode as "info string") and "resign".
    void reportNoLegalMove() const override;
    void reportResignation() const override;
    // Reported to UCI interfaces only.
    void reportBookLine(const std::string& line) const override;
    void reportNoBookLine() const override;

    Engine* engine;
    std::uint8_t mode = XBOARD_MODE;
    bool forceMode = false;
    // While xboard's analysis searches: its lines are in pure coordinates.
    bool analysisLines = false;
};
