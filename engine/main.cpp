// The program entry: unbuffered console, the engine, the "-book" switch, the
// banner, then the command loop.
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    platform::initConsole();
    // Lives until the process ends; "quit" does not tear it down.
    Engine* engine = new Engine();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-book") == 0) bookEnabled = true;

    platform::writeLine(std::string("Tormalind Chess Engine, V") + ENGINE_VERSION);
    platform::writeLine("A console chess engine for xboard and UCI interfaces; it has no windows of its own.");
    platform::writeLine("Authors : Orvandel <orvandel@tormalind.invalid>");
    platform::writeLine("          Mirelle Sandt <mirelle@tormalind.invalid>");
    platform::writeLine("          Joris Vaelen <joris@tormalind.invalid>");
    platform::writeLine("Website : https://tormalind.invalid/");

    engine->run();
    std::exit(0);
}
