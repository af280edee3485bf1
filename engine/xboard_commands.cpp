// The commands of xboard mode and their replies.
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/int32_range.h"
#include "platform/platform.h"

const Engine::Command Engine::xboardCommands[] = {
    {"xboard", &Engine::xboardCommand},
    {"uci", &Engine::uciCommand},
    {"quit", &Engine::quitCommand},
    {"benchmark", &Engine::benchmarkCommand},
    {"show", &Engine::showCommand},
    {"showmoves", &Engine::showMovesCommand},
    {"protover", &Engine::protoverCommand},
    {"usermove", &Engine::usermoveCommand},
    {"setboard", &Engine::setboardCommand},
    {"analyze", &Engine::analyzeCommand},
    {"go", &Engine::xboardGoCommand},
    {"post", &Engine::postCommand},
    {"nopost", &Engine::nopostCommand},
    {"new", &Engine::newCommand},
    {"force", &Engine::forceCommand},
    {"level", &Engine::levelCommand},
    {"st", &Engine::stCommand},
    {"time", &Engine::timeCommand},
    {"sd", &Engine::sdCommand},
    {"ping", &Engine::pingCommand},
    {".", &Engine::statusCommand},
    {"exit", &Engine::exitCommand},
    {"undo", &Engine::undoCommand},
    {nullptr, nullptr},
};

void Engine::xboardCommand(CommandLine&) { protocolHandler->enterXboardMode(); }
void Engine::uciCommand(CommandLine&) { protocolHandler->enterUciMode(); }
void Engine::quitCommand(CommandLine&) { quitRequested = true; }
void Engine::benchmarkCommand(CommandLine&) { runBenchmark(); }
void Engine::showCommand(CommandLine&) { board->show(); }
void Engine::showMovesCommand(CommandLine&) { showMoves(); }

void Engine::protoverCommand(CommandLine&) {
    static const char* const features[] = {
        "feature setboard=1", "feature analyze=1", "feature usermove=1", "feature time=1",
        "feature draw=0",     "feature sigint=0",  "feature sigterm=0", "feature ping=1",
    };
    for (const char* f : features) platform::writeLine(f);
    platform::writeLine(std::string("feature myname=\"Tormalind ") + ENGINE_VERSION + "\"");
    platform::writeLine("feature colors=0");
    platform::writeLine("feature reuse=0");
    platform::writeLine("feature done=1");
}

namespace {
// The result of a game in which the side to move has no legal move, as an
// xboard interface reads a claim: mate when its king is attacked, stalemate
// when it is not.
const char* resultWithoutMoves(const Board& board, const MoveGenerator& generator) {
    const bool white = board.whiteToMove();
    if (!generator.isInCheck(board, white)) return "1/2-1/2 {Stalemate}";
    return white ? "0-1 {Black mates}" : "1-0 {White mates}";
}
}  // namespace

// Announces the seconds for this move, plays the engine's move and prints it.
// With no legal move the game is over: after the search's own notice, the
// result is claimed, so that the interface does not wait for a move; a move
// that repeats the position a third time is followed by the draw's claim.
void Engine::announceAndPlay() {
    const std::int32_t seconds = timeControl.secondsForMove();
    platform::writeLine("Searching during " + std::to_string(seconds) + " seconds.");
    // On a clock the seconds announced are the most the move takes, past
    // the depths always searched.
    SearchLimits limits;
    limits.seconds = static_cast<float>(seconds);
    limits.stopAtSeconds = timeControl.clockSet;
    if (depthLimit > 0) limits.maxDepth = depthLimit;
    const std::string text = playEngineMove(limits);
    if (text.empty()) {
        platform::writeLine(resultWithoutMoves(*board, *searcher->moveGenerator));
        return;
    }
    platform::writeLine("move " + text);
    // A move that makes the position stand for the third time ends the game
    // in a draw, which the engine claims at once.
    if (isThreefoldRepetition()) platform::writeLine("1/2-1/2 {Draw by repetition}");
}

void Engine::usermoveCommand(CommandLine& words) {
    std::string_view move;
    if (!words.next(move)) return;
    platform::writeLine("user has moved:" + std::string(move));
    if (!applyUserMove(move)) {
        platform::writeLine("Illegal move: " + std::string(move));
        // An analysis that the move ended goes on with the same position.
        analysisDue = analysing;
        return;
    }
    // In analysis mode the move is the interface's, and the analysis goes
    // on from the new position.
    if (analysing) {
        analysisDue = true;
        return;
    }
    if (protocolHandler->forceMode) return;
    announceAndPlay();
}

void Engine::setboardCommand(CommandLine& words) {
    analysisDue = analysing;
    const std::string fen(words.rest());
    if (fen.empty()) return;
    setPosition(fen.c_str());
}

// Analysis mode: the book goes off for good, and the game board is searched
// without end, its thinking lines posted, until a command ends the search;
// no move is played. The commands that change the position start the
// analysis again, "exit" leaves it.
void Engine::analyzeCommand(CommandLine&) {
    bookEnabled = false;
    analysing = analysisDue = true;
}

void Engine::analyse() {
    SearchLimits limits;
    // Where a command that comes during the search cannot be seen, the
    // analysis searches as long as a plain search and then waits.
    limits.endless = platform::inputWatched();
    if (depthLimit > 0) limits.maxDepth = depthLimit;
    const bool post = searcher->post;
    searcher->post = true;
    protocolHandler->analysisLines = true;
    thinkWatched(limits, SearchKind::ANALYSIS);
    protocolHandler->analysisLines = false;
    searcher->post = post;
}

void Engine::exitCommand(CommandLine&) { analysing = analysisDue = false; }

// Takes back the last move of the game, if there is one since the position
// was set.
void Engine::undoCommand(CommandLine&) {
    analysisDue = analysing;
    if (gameMoves.empty()) return;
    board->undoMove(gameMoves.back());
    gameMoves.pop_back();
    gamePositions.takeBack();
}

void Engine::statusCommand(CommandLine&) {
    if (analysing) reportAnalysisStatus(false);
}

void Engine::reportAnalysisStatus(bool searching) const {
    // Time in centiseconds, the nodes of the whole analysis, the depth in
    // progress, the root moves it has still to search and all of them.
    const Searcher& s = *searcher;
    const std::int64_t centis = (s.readClock() - s.thinkStart) / 10000;
    const std::int64_t nodes = s.nodesOfIterationsDone + (searching ? s.nodeCount : 0);
    char text[128];
    std::snprintf(text, sizeof text, "stat01: %lld %lld %d %d %d", static_cast<long long>(centis),
                  static_cast<long long>(nodes), s.iterationDepth, s.legalRootMoves - s.rootMovesSearched,
                  s.legalRootMoves);
    platform::writeLine(text);
}

void Engine::pingCommand(CommandLine& words) { answerPing(words); }

void Engine::answerPing(CommandLine& words) const {
    std::string_view number;
    words.next(number);
    platform::writeLine("pong " + std::string(number));
}

void Engine::xboardGoCommand(CommandLine&) {
    protocolHandler->forceMode = false;
    announceAndPlay();
}

void Engine::postCommand(CommandLine&) { setPost(true); }
void Engine::nopostCommand(CommandLine&) { setPost(false); }

void Engine::newCommand(CommandLine&) {
    analysisDue = analysing;
    setPosition(startPositionFen);
    depthLimit = 0;
    resetBook();
}

void Engine::forceCommand(CommandLine&) { protocolHandler->forceMode = true; }

namespace {
// BASE of "level": minutes, or minutes and seconds after a colon ("2:30").
std::int32_t baseSecondsOf(std::string_view base) {
    const std::size_t colon = base.find(':');
    const std::string_view minutes = base.substr(0, colon);
    std::int64_t seconds = std::int64_t{readNumber(minutes)} * 60;
    if (colon != std::string_view::npos && colon + 1 < base.size()) seconds += readNumber(base.substr(colon + 1));
    return saturatedInt32(seconds);
}
}  // namespace

void Engine::levelCommand(CommandLine& words) {
    std::string_view mps, base, increment;
    if (!words.next(mps) || !words.next(base) || !words.next(increment)) return;
    const int moves = readNumber(mps);
    // A negative number of moves per session has no meaning: refused.
    if (moves < 0) return;
    timeControl.setLevel(moves, baseSecondsOf(base), readNumber(increment));
}

void Engine::stCommand(CommandLine& words) {
    std::string_view seconds;
    if (words.next(seconds)) timeControl.setFixedTime(readNumber(seconds));
}

void Engine::timeCommand(CommandLine& words) {
    std::string_view value;
    if (words.next(value)) timeControl.setTimeLeft(readNumber(value));
}

// "sd N": no iteration deeper than N, the depths always searched included,
// until "new". A depth below 1 means nothing and is refused.
void Engine::sdCommand(CommandLine& words) {
    std::string_view depth;
    if (!words.next(depth)) return;
    const int n = readNumber(depth);
    if (n >= 1) depthLimit = n;
}
