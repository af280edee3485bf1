#pragma once
// The start of every engine program, before its commands: the console made
// unbuffered, the one Engine built, the "-book" switch read and the banner
// printed. The console program (engine/main.cpp) then runs the command loop;
// the Web Worker program (engine/web_worker_main.cpp) hands each line of its
// messages to the same line handler.
#include "engine/engine.h"

// The Engine lives until the process ends; "quit" does not tear it down.
Engine* startEngine(int argc, char** argv);
