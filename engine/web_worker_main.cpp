// The entry of the Web Worker program (tormalind-worker.js): the same start
// as the console program, then, instead of a loop that waits for input, which
// a worker cannot do, every command line that arrives in a message goes to
// the command loop's own line handler (platform/ delivers them). It lives in
// engine/ because it drives the Engine; platform/ knows nothing above it.
#include "engine/program_start.h"
#include "platform/platform.h"

namespace {
Engine* engine = nullptr;

bool handleMessageLine(const std::string& line, bool tooLong) {
    // As in Engine::run: a line longer than the line buffer is passed over.
    return tooLong || engine->serveLine(line);
}
}  // namespace

int main(int argc, char** argv) {
    engine = startEngine(argc, argv);
    platform::serveMessageLines(Engine::MAX_LINE, handleMessageLine);
    return 0;
}
