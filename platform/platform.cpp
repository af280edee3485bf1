#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {

void initConsole() {
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool readLine(std::string& line, std::size_t maxLength, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < maxLength)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    // A last line without its newline still counts as a line.
    return any;
}

void write(const char* text, std::size_t length) {
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}

void write(const std::string& text) { write(text.data(), text.size()); }
void write(const char* text) { write(text, std::strlen(text)); }

void writeLine(const std::string& text) {
    std::string line = text;
    line.push_back('\n');
    write(line);
}

void writeLine(const char* text) { writeLine(std::string(text)); }

#ifdef TORMALIND_FAST_CLOCK
// Fuzzing build: every reading jumps 2^45 microseconds (about a year) ahead,
// so that any timed search, whatever its budget, stops right after its
// minimum depth. Nothing else changes. restartFastClock sets the count back,
// so that a long run of inputs never overflows it.
namespace {
std::int64_t fastClockNow = 0;
}
void restartFastClock() { fastClockNow = 0; }
std::int64_t processorMicros() {
    fastClockNow += std::int64_t{1} << 45;
    return fastClockNow;
}
#else
std::int64_t processorMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000LL + ts.tv_nsec / 1000;
}
#endif

int random() { return std::rand(); }

}  // namespace platform
