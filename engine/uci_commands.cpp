// The commands of UCI mode and their replies.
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

void Engine::uciGoCommand(CommandLine&) {
    const std::string text = playEngineMove(10.0f);
    platform::writeLine("bestmove " + (text.empty() ? std::string("0000") : text));
}
