/*
 * Turns the results of the search and the book into text lines for the interface. The mode field,
 * set when either protocol is entered, selects the wording and the units, so a switch takes effect
 * from the next report. Times come in as microseconds and are scaled here to what each protocol
 * expects.
 */
#include "engine/protocol_handler.h"

#include <cstdio>

#include "engine/int32_range.h"
#include "notation/can_move_parser.h"
#include "platform/platform.h"

ProtocolHandler::ProtocolHandler(Engine* owner) : engine(owner) { enterXboardMode(); }

void ProtocolHandler::enterXboardMode() {
    mode = XBOARD_MODE;
    // Leaving force mode here means a repeated "xboard" command lets the engine reply to moves
    // again.
    forceMode = false;
    // Asks the interface to hold off until "feature done=1", which protoverCommand sends after its
    // feature list.
    platform::writeLine("feature done=0");
}

void ProtocolHandler::enterUciMode() {
    mode = UCI_MODE;
    platform::writeLine("id name Tormalind");
    platform::writeLine("id author Orvandel");
    platform::writeLine("option name useInternalOpeningBook type check default false");
    // Ends the id and option list, so a new option line has to go above it.
    platform::writeLine("uciok");
}

std::string ProtocolHandler::moveText(Move move, const Board& board) const {
    return mode == UCI_MODE || analysisLines ? uciMoveText(move) : coordinateMoveText(move, board);
}

void ProtocolHandler::reportThinking(int depth, int score, std::int64_t elapsedMicros, std::int32_t nodes,
                                     const char* line, int mate) const {
    // Whole centiseconds, the fraction dropped: 1234567 microseconds give 123.
    const std::int32_t centis = truncatedInt32(static_cast<double>(elapsedMicros) / 1000000.0 * 100.0);
    char text[700];
    if (mode == UCI_MODE) {
        char scoreText[32];
        // A nonzero mate replaces the score; 0 means no mate was found.
        if (mate != 0)
            std::snprintf(scoreText, sizeof scoreText, "mate %d", mate);
        else
            std::snprintf(scoreText, sizeof scoreText, "cp %d", score);
        // UCI wants milliseconds, derived from the truncated centiseconds, so they go in steps of
        // ten: 123 becomes 1230.
        std::snprintf(text, sizeof text, "info depth %d score %s time %d nodes %d pv %s\n", depth, scoreText,
                      truncatedInt32(static_cast<double>(centis) * 10), nodes, line);
    } else {
        // The mate count carries its own sign, so it is added on both sides: 3 gives 100003, -3
        // gives -100003.
        const int shown = mate > 0 ? XBOARD_MATE + mate : mate < 0 ? -XBOARD_MATE + mate : score;
        std::snprintf(text, sizeof text, "%i %i %i %i %s\n", depth, shown, centis, nodes, line);
    }
    // The text already ends in a newline, hence write and not writeLine.
    platform::write(text);
}

void ProtocolHandler::reportSummary(std::int32_t nodes, std::int64_t elapsedMicros) const {
    char text[160];
    const double seconds = static_cast<double>(elapsedMicros) / 1000000.0;
    // A search too short for the clock to see has no meaningful speed: 0.
    const std::int32_t speed = seconds > 0 ? truncatedInt32(nodes / seconds) : 0;
    // A UCI interface reads nothing but UCI lines: the node count goes into
    // the one info line.
    if (mode == UCI_MODE)
        std::snprintf(text, sizeof text, "info nodes %d time %d nps %d\n", nodes, truncatedInt32(seconds * 1000),
                      speed);
    else
        std::snprintf(text, sizeof text, "Analysed:%d\nSearch time: %g Speed: %d nodes/s.\n", nodes, seconds, speed);
    platform::write(text);
}

// A UCI interface reads nothing but UCI lines: notices go out as "info
// string".
void ProtocolHandler::reportNoLegalMove() const {
    platform::writeLine(mode == UCI_MODE ? "info string **tormalind mated**" : "**tormalind mated**");
}

void ProtocolHandler::reportResignation() const { platform::writeLine("resign"); }

void ProtocolHandler::reportBookLine(const std::string& line) const {
    if (mode == UCI_MODE) platform::writeLine("info pv " + line);
}

void ProtocolHandler::reportNoBookLine() const {
    platform::writeLine(mode == UCI_MODE ? "info string --------------------" : "--------------------");
}
