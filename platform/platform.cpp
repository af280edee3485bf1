#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#ifndef __GLIBC__
#include "platform/additive_feedback_random.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web_host.h"
#endif

namespace platform {

namespace {
#ifdef _WIN32
// Windows console programs read a line ending in CR LF as one ending in LF;
// elsewhere a carriage return is an ordinary character of the line.
constexpr bool dropCarriageReturnBeforeNewline = true;
#elif defined(__EMSCRIPTEN__)
// The Node program reads as the programs of the system it runs on.
const bool dropCarriageReturnBeforeNewline = web::hostIsWindows();
#else
constexpr bool dropCarriageReturnBeforeNewline = false;
#endif

// The next byte of standard input, EOF at its end.
#ifdef __EMSCRIPTEN__
int readByte() { return web::readByte(); }
#else
int readByte() { return std::getchar(); }
#endif
}  // namespace

void initConsole() {
#ifdef _WIN32
    // No text-mode translation either way: LF line ends out, exactly as on
    // other systems, and input bytes as they come (CR LF is handled in
    // readLine, and a Ctrl-Z in the input is no end of file).
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool readLine(std::string& line, std::size_t maxLength, bool& tooLong) {
    line.clear();
    tooLong = false;
    const auto append = [&](int c) {
        if (line.size() < maxLength)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    };
    int c;
    bool any = false;
    // A carriage return held back until the next character shows whether it
    // ends the line (dropCarriageReturnBeforeNewline only).
    bool heldReturn = false;
    while ((c = readByte()) != EOF) {
        any = true;
        if (c == '\n') return true;
        if (heldReturn) {
            append('\r');
            heldReturn = false;
        }
        if (dropCarriageReturnBeforeNewline && c == '\r')
            heldReturn = true;
        else
            append(c);
    }
    if (heldReturn) append('\r');
    // A last line without its newline still counts as a line.
    return any;
}

void write(const char* text, std::size_t length) {
#ifdef __EMSCRIPTEN__
    web::write(text, length);
#else
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
#endif
}

void write(const std::string& text) { write(text.data(), text.size()); }
void write(const char* text) { write(text, std::strlen(text)); }

void writeLine(const std::string& text) {
    std::string line = text;
    line.push_back('\n');
    write(line);
}

void writeLine(const char* text) { writeLine(std::string(text)); }

#ifdef __EMSCRIPTEN__
void serveMessageLines(std::size_t maxLength, LineHandler handleLine) { web::serveMessageLines(maxLength, handleLine); }
#endif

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
std::int64_t wallMicros() { return processorMicros(); }
#elif defined(_WIN32)
// User plus kernel time of the process, which Windows counts in units of
// 100 nanoseconds.
std::int64_t processorMicros() {
    FILETIME creation, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exited, &kernel, &user)) return 0;
    const auto units = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<std::int64_t>((units(kernel) + units(user)) / 10);
}
std::int64_t wallMicros() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<std::int64_t>(static_cast<double>(count.QuadPart) * 1e6 /
                                     static_cast<double>(frequency.QuadPart));
}
#elif defined(__EMSCRIPTEN__)
// JavaScript has no processor clock: the monotonic clock of the page or of
// Node stands in for it, so a web program that shares its machine with other
// work plays like one on a slower machine.
std::int64_t processorMicros() { return web::monotonicMicros(); }
std::int64_t wallMicros() { return web::monotonicMicros(); }
#else
std::int64_t processorMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000LL + ts.tv_nsec / 1000;
}
std::int64_t wallMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000LL + ts.tv_nsec / 1000;
}
#endif

#ifdef __GLIBC__
int random() { return std::rand(); }
#else
// Another C library draws another sequence from rand(): the GNU one's is
// reproduced, so that the book makes the same choices everywhere.
int random() {
    static AdditiveFeedbackRandom generator;
    return generator.next();
}
#endif

}  // namespace platform
