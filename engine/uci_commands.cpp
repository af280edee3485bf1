// The commands of UCI mode and their replies.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"

const Engine::Command Engine::uciCommands[] = {
    {"xboard", &Engine::xboardCommand},
    {"benchmark", &Engine::benchmarkCommand},
    {"show", &Engine::showCommand},
    {"uci", &Engine::uciCommand},
    {"isready", &Engine::isreadyCommand},
    {"setoption", &Engine::setoptionCommand},
    {"position", &Engine::positionCommand},
    {"go", &Engine::uciGoCommand},
    {"quit", &Engine::quitCommand},
    {nullptr, nullptr},
};

namespace {
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

void Engine::isreadyCommand(CommandLine&) { platform::writeLine("readyok"); }

void Engine::setoptionCommand(CommandLine& words) {
    std::string_view skipped, name, value;
    if (!words.next(skipped) || !words.next(name)) return;
    if (!equalsIgnoringCase(name, "useInternalOpeningBook")) return;
    if (!words.next(skipped) || !words.next(value)) return;
    bookEnabled = !equalsIgnoringCase(value, "false");
}

void Engine::positionCommand(CommandLine& words) {
    std::string_view w;
    if (!words.next(w)) return;
    if (w == "startpos") {
        setPosition(startPositionFen);
        words.next(w);  // "moves"
    } else if (w == "fen") {
        // The FEN's fields up to "moves" or the end of the line.
        std::string fen;
        while (words.next(w) && w != "moves") {
            if (!fen.empty()) fen += ' ';
            fen += w;
        }
        if (fen.empty()) return;
        setPosition(fen.c_str());
    } else if (w != "moves") {
        setPosition(std::string(w).c_str());
        words.next(w);  // "moves"
    }
    if (isStartPosition()) resetBook();
    while (words.next(w)) applyUserMove(w);
}

namespace {
// The words of "go" that bound the search, NOT_GIVEN where absent.
constexpr std::int64_t NOT_GIVEN = std::numeric_limits<std::int64_t>::min();
struct GoWords {
    std::int64_t time[2] = {NOT_GIVEN, NOT_GIVEN};  // wtime, btime: milliseconds left
    std::int64_t increment[2] = {0, 0};
    std::int64_t movesToGo = NOT_GIVEN;
    std::int64_t moveTime = NOT_GIVEN;
    std::int64_t depth = NOT_GIVEN;
    bool infinite = false;
};

GoWords readGoWords(CommandLine& words) {
    GoWords go;
    std::string_view w, value;
    while (words.next(w)) {
        std::int64_t* field = w == "wtime"       ? &go.time[0]
                              : w == "btime"     ? &go.time[1]
                              : w == "winc"      ? &go.increment[0]
                              : w == "binc"      ? &go.increment[1]
                              : w == "movestogo" ? &go.movesToGo
                              : w == "movetime"  ? &go.moveTime
                              : w == "depth"     ? &go.depth
                                                 : nullptr;
        // Any other word ("ponder", the moves of "searchmoves") changes
        // nothing.
        if (w == "infinite") go.infinite = true;
        if (field && words.next(value)) *field = readNumber(value);
    }
    return go;
}

// The milliseconds for a move on a clock, by the rule of xboard's "level"
// and "time" (the time left, counted two and a half times, divided by the
// moves to go, plus the increment), capped like it. Without a number of
// moves to go the session is taken to be 40 moves long.
std::int64_t clockMilliseconds(std::int64_t left, std::int64_t increment, std::int64_t movesToGo) {
    const std::int64_t moves = movesToGo > 0 ? movesToGo : 40;
    const std::int64_t planned = left * 5 / (2 * moves) + increment;
    return std::max<std::int64_t>(0, std::min(planned, clockCap(left, increment)));
}
}  // namespace

// A plain "go" and "go depth N" think for ten seconds, as far as the search
// gets; the clock words and "movetime" make the seconds a hard limit too.
// "stop" ends any of them at once. "go infinite" deepens until "stop",
// "quit" or the end of the input (where the input cannot be watched while
// the engine searches, it thinks as a plain "go" does).
void Engine::uciGoCommand(CommandLine& words) {
    const GoWords go = readGoWords(words);
    const int side = board->whiteToMove() ? 0 : 1;
    SearchLimits limits;
    std::int64_t milliseconds = NOT_GIVEN;
    if (go.time[side] != NOT_GIVEN)
        milliseconds = clockMilliseconds(go.time[side], go.increment[side], go.movesToGo);
    if (go.moveTime != NOT_GIVEN) {
        const std::int64_t moveTime = std::max<std::int64_t>(go.moveTime, 0);
        milliseconds = milliseconds == NOT_GIVEN ? moveTime : std::min(milliseconds, moveTime);
    }
    if (milliseconds != NOT_GIVEN) {
        limits.seconds = static_cast<float>(static_cast<double>(milliseconds) / 1000.0);
        limits.stopAtSeconds = true;
    }
    if (go.depth != NOT_GIVEN && go.depth >= 1)
        limits.maxDepth = static_cast<int>(std::min<std::int64_t>(go.depth, Searcher::MAX_DEPTH));
    const bool endless = go.infinite && platform::inputWatched();
    limits.endless = endless;
    const std::string text = playEngineMove(limits, endless ? SearchKind::ENDLESS : SearchKind::LIMITED);
    if (endless && !lastSearchStopped) waitForStop();
    platform::writeLine("bestmove " + (text.empty() ? std::string("0000") : text));
}

void Engine::waitForStop() {
    std::string line;
    bool tooLong = false;
    while (platform::readLine(line, MAX_LINE, tooLong)) {
        CommandLine words(line);
        std::string_view word;
        if (tooLong || !words.next(word)) {
            holdLine(line, tooLong);
        } else if (word == "stop") {
            return;
        } else if (word == "quit") {
            return requestQuit();
        } else if (word == "isready") {
            platform::writeLine("readyok");
        } else {
            holdLine(line, false);
        }
    }
    requestQuit();
}
