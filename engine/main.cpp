// The program entry: unbuffered console, the engine, the "-book" switch, the
// banner (engine/program_start.cpp), then the command loop.
#include <cstdlib>

#include "engine/program_start.h"

int main(int argc, char** argv) {
    startEngine(argc, argv)->run();
    std::exit(0);
}
