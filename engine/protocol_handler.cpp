/*
 * Turns the results of the search and the book into lines of the protocol in use. The mode field
 * is the switch: entering a protocol sets it, and the reports whose form differs read it on each
 * call, so a change takes effect with the next report.
 */
#include "engine/protocol_handler.h"

#include <cstdio>

#include "engine/int32_range.h"
#include "notation/can_move_parser.h"
#include "platform/platform.h"

ProtocolHandler::ProtocolHandler(Engine* owner) : engine(owner) { enterXboardMode(); }

// Also ends force mode, which enterUciMode leaves as it is.
void ProtocolHandler::enterXboardMode() {
    mode = XBOARD_MODE;
    forceMode = false;
    platform::writeLine("feature done=0");
}

// "uciok" must come last, as it tells the interface that the identification and options are
// complete.
void ProtocolHandler::enterUciMode() {
    mode = UCI_MODE;
    platform::writeLine("id name Tormalind");
    platform::writeLine("id author Orvandel");
    platform::writeLine("option name useInternalOpeningBook type check default false");
    platform::writeLine("uciok");
}

std::string ProtocolHandler::moveText(Move move, const Board& board) const {
    return mode == UCI_MODE ? uciMoveText(move) : coordinateMoveText(move, board);
}

// Time is cut to hundredths of a second first, and UCI's milliseconds are made from that: 1234567
// microseconds become 123 for xboard and 1230 for UCI.
void ProtocolHandler::reportThinking(int depth, int score, std::int64_t elapsedMicros, std::int32_t nodes,
                                     const char* line) const {
    const std::int32_t centis = truncatedInt32(static_cast<double>(elapsedMicros) / 1000000.0 * 100.0);
    char text[700];
    if (mode == UCI_MODE)
        std::snprintf(text, sizeof text, "info depth %d score cp %d time %d nodes %d pv %s\n", depth, score,
                      truncatedInt32(static_cast<double>(centis) * 10), nodes, line);
    else
        std::snprintf(text, sizeof text, "%i %i %i %i %s\n", depth, score, centis, nodes, line);
    // Uses write, not writeLine, because the formatted text carries its own newline.
    platform::write(text);
}

// Writes the node count, then time and speed: 50000 nodes in 2500000 microseconds are 2.5 seconds
// and 20000 nodes/s, with the time shown as 2500 in UCI mode.
void ProtocolHandler::reportSummary(std::int32_t nodes, std::int64_t elapsedMicros) const {
    char text[160];
    std::snprintf(text, sizeof text, "Analysed:%d\n", nodes);
    platform::write(text);
    const double seconds = static_cast<double>(elapsedMicros) / 1000000.0;
    // A search too short for the clock to see has no meaningful speed: 0.
    const std::int32_t speed = seconds > 0 ? truncatedInt32(nodes / seconds) : 0;
    if (mode == UCI_MODE)
        std::snprintf(text, sizeof text, "info time %d nps %d\n", truncatedInt32(seconds * 1000), speed);
    else
        std::snprintf(text, sizeof text, "Search time: %g Speed: %d nodes/s.\n", seconds, speed);
    platform::write(text);
}

void ProtocolHandler::reportNoLegalMove() const { platform::writeLine("**tormalind mated**"); }

void ProtocolHandler::reportResignation() const { platform::writeLine("resign"); }

// In xboard mode the line is dropped without output.
void ProtocolHandler::reportBookLine(const std::string& line) const {
    if (mode == UCI_MODE) platform::writeLine("info pv " + line);
}

void ProtocolHandler::reportNoBookLine() const { platform::writeLine("--------------------"); }
