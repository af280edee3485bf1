// The command loop: a fresh Engine fed an arbitrary command script, line by
// line, through Engine::handleLine, in whichever protocol the script switches
// to. A first line "-book" stands for the command-line switch. Afterwards the
// engine must still answer ("uci", "isready", "xboard"), its game board and
// the book's board must be consistent, and the output must never show that a
// move word was refused by the board.
//
// The output goes to an in-memory file that is emptied for every input.
// "benchmark" lines are skipped: the command searches three fixed positions
// to depth 5 whatever the input says, which would only slow the fuzzer down;
// the hostile end-to-end scripts run it instead.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/platform.h"
#include "tests/support/board_check.h"

namespace {

constexpr std::size_t MAX_LINE = 16383;  // what the command loop reads at most

[[noreturn]] void fail(const std::string& what, const std::string& output) {
    const std::size_t tail = output.size() > 2000 ? output.size() - 2000 : 0;
    std::fprintf(stderr, "command loop fuzzer: %s\n--- end of the engine's output ---\n%s\n", what.c_str(),
                 output.c_str() + tail);
    std::abort();
}

// Everything written to standard output since the last rewind.
std::string outputSoFar() {
    std::fflush(stdout);
    std::string text;
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(STDOUT_FILENO, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

void rewindOutput() {
    std::fflush(stdout);
    if (ftruncate(STDOUT_FILENO, 0) != 0 || lseek(STDOUT_FILENO, 0, SEEK_SET) != 0) std::abort();
}

std::string_view firstWord(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Texts the board prints only when it is handed a word it cannot play.
constexpr const char* const refusedWordTexts[] = {
    "ERROR : Unknown value in doMove",
    "ERROR : Unknown value in undoMove",
    "ERROR : Unknown value in addPiece",
    "Erreur promotionpiece",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const int fd = memfd_create("tormalind-output", 0);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) std::abort();
    close(fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 20000) return -1;
    const std::string_view script(reinterpret_cast<const char*>(data), size);

    // What a fresh process starts with: the generator unseeded, the book off.
    std::srand(1);
    bookEnabled = false;
    // The fast clock starts from 0 for every input, so that its count never
    // overflows however many inputs run.
    platform::restartFastClock();
    rewindOutput();

    std::size_t pos = 0;
    std::size_t lineEnd = script.find('\n');
    const std::string_view firstLine = script.substr(0, lineEnd);
    if (firstLine == "-book") {
        bookEnabled = true;
        pos = lineEnd == std::string_view::npos ? size : lineEnd + 1;
    }

    {
        Engine engine;
        while (pos < size) {
            lineEnd = script.find('\n', pos);
            const std::size_t stop = lineEnd == std::string_view::npos ? size : lineEnd;
            const std::string_view line = script.substr(pos, stop - pos);
            pos = stop + 1;
            if (line.size() > MAX_LINE) continue;  // the loop ignores such lines whole
            if (firstWord(line) == "benchmark") continue;
            if (!engine.handleLine(line)) break;
        }

        const std::string output = outputSoFar();
        for (const char* text : refusedWordTexts)
            if (output.find(text) != std::string::npos) fail(std::string("the board refused a move word: ") + text, output);
        if (const std::string f = board_check::consistencyFault(*engine.board); !f.empty())
            fail("game board: " + f, output);
        if (const std::string f = board_check::consistencyFault(engine.openingBook->board()); !f.empty())
            fail("book board: " + f, output);

        // Whatever came before, the engine answers the next commands.
        rewindOutput();
        engine.handleLine("uci");
        engine.handleLine("isready");
        engine.handleLine("xboard");
        const std::string answer = outputSoFar();
        const std::string expected =
            "id name Tormalind\nid author Orvandel\n"
            "option name useInternalOpeningBook type check default false\nuciok\nreadyok\nfeature done=0\n";
        if (answer != expected) fail("the engine no longer answers as it should", answer);
    }
    return 0;
}
