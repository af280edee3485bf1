/*
 * Sorts the lines that arrive during a search: each poll goes through the lines held from before,
 * then the waiting input, and every line either raises the stop flag, is answered on the spot, or
 * goes back to the engine's queue, which serveLine empties after the search.
 */
#include "engine/command_watch.h"

#include "engine/engine.h"
#include "platform/platform.h"

// A bare move such as "e2e4" counts too, since handleLine runs it as a usermove.
bool endsAnalysis(std::string_view word) {
    return word == "usermove" || word == "undo" || word == "new" || word == "setboard" || word == "exit" ||
           isPureCoordinateMove(word);
}

CommandWatch::CommandWatch(Engine& owner, SearchKind searchKind) : engine(owner), kind(searchKind) {
    engine.takeHeldLines(backlog);
}

CommandWatch::~CommandWatch() {
    std::deque<std::pair<std::string, bool>> later;
    engine.takeHeldLines(later);
    // The backlog is older than anything held since, so it goes back first to keep the order of
    // arrival.
    for (auto& held : backlog) engine.holdLine(held.first, held.second);
    for (auto& held : later) engine.holdLine(held.first, held.second);
}

bool CommandWatch::stopNow() {
    if (stopping) return true;
    while (!backlog.empty()) {
        const std::pair<std::string, bool> held = std::move(backlog.front());
        backlog.pop_front();
        // Once a line has stopped the search, the rest of the backlog is held unread: after "?", a
        // following "ping 1" waits its turn.
        if (stopping || held.second)
            engine.holdLine(held.first, held.second);
        else
            actOn(held.first);
    }
    if (stopping || !platform::inputWaiting()) return stopping;
    std::string line;
    bool tooLong = false;
    // Lines behind the one that stops the search stay in the input for the engine's own reading
    // loop.
    while (!stopping) {
        const platform::InputState state = platform::pollLine(line, tooLong);
        if (state == platform::InputState::NOTHING) break;
        if (state == platform::InputState::END) {
            // A search without end has nothing left to wait for; any other
            // finishes first, and the engine then finds the end itself.
            if (kind != SearchKind::LIMITED) {
                stopping = true;
                engine.requestQuit();
            }
            break;
        }
        if (tooLong)
            engine.holdLine(line, true);
        else
            actOn(line);
    }
    return stopping;
}

void CommandWatch::actOn(const std::string& line) {
    CommandLine words(line);
    std::string_view word;
    if (!words.next(word)) return engine.holdLine(line, false);
    const bool uci = engine.protocolHandler->mode == UCI_MODE;
    if (uci && word == "stop") {
        stopping = true;
        return;
    }
    if (uci && kind == SearchKind::ENDLESS) {
        if (word == "isready") return platform::writeLine("readyok");
        if (word == "quit") {
            stopping = true;
            return engine.requestQuit();
        }
    }
    if (!uci && kind == SearchKind::ANALYSIS) {
        if (word == ".") return engine.reportAnalysisStatus(true);
        if (word == "ping") return engine.answerPing(words);
        // Analysis plays no move: there is none to make now.
        if (word == "?") return;
        if (word == "quit") {
            stopping = true;
            return engine.requestQuit();
        }
        // No return here: the line is also held below, so "usermove e2e4" first ends the analysis
        // and is then played.
        if (endsAnalysis(word)) stopping = true;
    } else if (!uci && word == "?") {
        stopping = true;
        return;
    }
    engine.holdLine(line, false);
}
