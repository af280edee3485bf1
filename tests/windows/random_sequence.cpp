// Prints the first values of the engine's pseudo-random generator, the one
// the opening book draws from, one per line:
//   random_sequence [COUNT]        platform::random(), as the engine draws
//   random_sequence --own [COUNT]  the platform layer's own copy of the GNU
//                                  C library's sequence
// On Linux the first form is the C library's rand() itself, so comparing the
// two forms there, and the first form of each Windows program with the Linux
// one, shows that every build makes the same book choices.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/additive_feedback_random.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    int arg = 1;
    const bool own = arg < argc && std::strcmp(argv[arg], "--own") == 0;
    if (own) ++arg;
    const long count = arg < argc ? std::strtol(argv[arg], nullptr, 10) : 10000;
    platform::initConsole();  // LF line ends on every system
    platform::AdditiveFeedbackRandom generator;
    std::string text;
    char number[16];
    for (long i = 0; i < count; ++i) {
        std::snprintf(number, sizeof number, "%d\n", own ? generator.next() : platform::random());
        text += number;
    }
    platform::write(text);
    return 0;
}
