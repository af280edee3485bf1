#pragma once
// The commands that the engine reads while it searches. Each line that has
// come is either acted on at once (it ends the search, or it is answered
// while the search goes on) or held, to be run in order once the search has
// ended.
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "search/input_watch.h"

class Engine;

// What kind of search the lines come during.
enum class SearchKind {
    // A search with an end of its own (a clock, a depth, the ten seconds of
    // a plain "go"): only UCI "stop" and xboard "?" end it early.
    LIMITED,
    // UCI "go infinite": also "isready" is answered, and "quit" or the end
    // of the input end it (the engine then exits).
    ENDLESS,
    // xboard analysis: also ".", "ping" and "quit" are acted on, and the
    // commands that change the position or leave analysis end it.
    ANALYSIS,
};

class CommandWatch : public InputWatch {
public:
    // Takes over the lines that the engine holds from an earlier search:
    // they came before any line still to come, and are looked at first.
    CommandWatch(Engine& owner, SearchKind searchKind);
    // A search that never asked leaves those lines held as they were.
    ~CommandWatch() override;
    CommandWatch(const CommandWatch&) = delete;
    CommandWatch& operator=(const CommandWatch&) = delete;
    bool stopNow() override;
    // Whether a line or the end of the input ended the search.
    bool stopped() const { return stopping; }

private:
    void actOn(const std::string& line);
    Engine& engine;
    SearchKind kind;
    bool stopping = false;
    std::deque<std::pair<std::string, bool>> backlog;
};

// The xboard commands that, in analysis mode, change the position analysed or
// leave analysis.
bool endsAnalysis(std::string_view word);
