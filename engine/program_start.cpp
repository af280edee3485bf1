/*
 * Brings the process from launch to a ready engine: the console is set up before the Engine
 * constructor, which already prints "feature done=0" ahead of the banner.
 */
#include "engine/program_start.h"

#include <cstring>
#include <string>

#include "platform/platform.h"

Engine* startEngine(int argc, char** argv) {
    platform::initConsole();
    Engine* engine = new Engine();
    // Starts at 1 to skip the program name; other arguments are ignored.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-book") == 0) bookEnabled = true;

    platform::writeLine(std::string("Tormalind Chess Engine, V") + ENGINE_VERSION);
    platform::writeLine("A console chess engine for xboard and UCI interfaces; it has no windows of its own.");
    platform::writeLine("Authors : Orvandel <orvandel@tormalind.invalid>");
    platform::writeLine("          Mirelle Sandt <mirelle@tormalind.invalid>");
    platform::writeLine("          Joris Vaelen <joris@tormalind.invalid>");
    platform::writeLine("Website : https://tormalind.invalid/");
    return engine;
}
