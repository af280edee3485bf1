#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <unistd.h>

#include <cerrno>
#endif
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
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

namespace {
// One line of input as the engine takes it.
struct InputLine {
    std::string text;
    bool tooLong;
};

// Cuts bytes into lines: a line ends at its newline, which is dropped; a line
// longer than maxLength keeps its first maxLength characters and is marked
// too long.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t length) : maxLength(length) {}
    // Adds one byte; true when it ended a line, which `take` then hands out.
    bool add(unsigned char c) {
        any = true;
        if (c == '\n') {
            heldReturn = false;
            return true;
        }
        if (heldReturn) {
            append('\r');
            heldReturn = false;
        }
        if (dropCarriageReturnBeforeNewline && c == '\r')
            heldReturn = true;
        else
            append(static_cast<char>(c));
        return false;
    }
    // At the end of the input: true when a last line without its newline is
    // left, which `take` then hands out.
    bool finish() {
        if (heldReturn) append('\r');
        heldReturn = false;
        return any;
    }
    InputLine take() {
        InputLine line{std::move(text), tooLong};
        text.clear();
        tooLong = any = false;
        return line;
    }

private:
    void append(char c) {
        if (text.size() < maxLength)
            text.push_back(c);
        else
            tooLong = true;
    }
    std::size_t maxLength;
    std::string text;
    bool tooLong = false;
    bool any = false;
    // A carriage return held back until the next character shows whether it
    // ends the line (dropCarriageReturnBeforeNewline only).
    bool heldReturn = false;
};

// The lines that have come and not yet been taken, and whether the input has
// ended after them. Made once and never freed, so that it outlives
// everything that could still touch it while the process ends.
struct InputQueue {
    std::deque<InputLine> lines;
    bool ended = false;
    // The longest line, as the first readLine gave it.
    std::size_t maxLength = 0;
#ifndef __EMSCRIPTEN__
    // Cuts the bytes read into lines: made by the first readLine.
    LineSplitter* splitter = nullptr;
    std::mutex lock;
    std::condition_variable arrived;
    // Set while there is a line or the end to take: what a search looks at
    // between its other work, without the lock.
    std::atomic<bool> pending{false};
    bool readerStarted = false;
#endif
};
InputQueue& input() {
    static InputQueue* queue = new InputQueue;
    return *queue;
}

// Hands out the first waiting line, or says why there is none.
InputState takeWaiting(InputQueue& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    if (in.lines.empty()) return in.ended ? InputState::END : InputState::NOTHING;
    line = std::move(in.lines.front().text);
    tooLong = in.lines.front().tooLong;
    in.lines.pop_front();
    return InputState::LINE;
}

#ifndef __EMSCRIPTEN__
// Up to `size` bytes of standard input, waiting for at least one; 0 at its
// end (an error ends it too).
long readInput(unsigned char* buffer, std::size_t size) {
#ifdef _WIN32
    return _read(0, buffer, static_cast<unsigned>(size));
#else
    for (;;) {
        const ssize_t n = ::read(0, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
#endif
}

// One block of standard input, every line of it queued at once, so that a
// script read from a file is all there before its first line is run. False
// at the end of the input. Read by the main thread until a search watches
// the input, by the reader thread from then on; never by both.
bool readBlockInto(InputQueue& in) {
    static unsigned char buffer[65536];
    const long n = readInput(buffer, sizeof buffer);
    std::vector<InputLine> block;
    for (long i = 0; i < n; ++i)
        if (in.splitter->add(buffer[i])) block.push_back(in.splitter->take());
    if (n <= 0 && in.splitter->finish()) block.push_back(in.splitter->take());
    {
        const std::lock_guard<std::mutex> hold(in.lock);
        for (InputLine& line : block) in.lines.push_back(std::move(line));
        if (n <= 0) in.ended = true;
        in.pending.store(!in.lines.empty() || in.ended, std::memory_order_release);
    }
    in.arrived.notify_all();
    return n > 0;
}

void readAhead() {
    InputQueue& in = input();
    while (readBlockInto(in)) {
    }
}
#else
// The WebAssembly programs have no threads: what has come is only what the
// last read brought, a block of standard input (Node) or a message (Web
// Worker).
void readBlock(InputQueue& in) {
    static unsigned char buffer[65536];
    static LineSplitter* splitter = new LineSplitter(in.maxLength);
    const int n = web::hostRead(buffer, static_cast<int>(sizeof buffer));
    for (int i = 0; i < n; ++i)
        if (splitter->add(buffer[i])) in.lines.push_back(splitter->take());
    if (n <= 0) {
        if (splitter->finish()) in.lines.push_back(splitter->take());
        in.ended = true;
    }
}
#endif
}  // namespace

#ifndef __EMSCRIPTEN__
bool readLine(std::string& line, std::size_t maxLength, bool& tooLong) {
    InputQueue& in = input();
    if (!in.splitter) in.splitter = new LineSplitter(maxLength);
    // Until a search watches the input, the lines are read here, a block at
    // a time, when they are needed: a program that never searches so (the
    // benchmark) starts no thread.
    while (!in.readerStarted && in.lines.empty() && !in.ended) readBlockInto(in);
    std::unique_lock<std::mutex> hold(in.lock);
    in.arrived.wait(hold, [&] { return !in.lines.empty() || in.ended; });
    const InputState state = takeWaiting(in, line, tooLong);
    in.pending.store(!in.lines.empty() || in.ended, std::memory_order_release);
    return state == InputState::LINE;
}

void watchInput() {
    InputQueue& in = input();
    if (in.readerStarted || !in.splitter || in.ended) return;
    in.readerStarted = true;
    std::thread(readAhead).detach();
}

InputState pollLine(std::string& line, bool& tooLong) {
    InputQueue& in = input();
    const std::lock_guard<std::mutex> hold(in.lock);
    const InputState state = takeWaiting(in, line, tooLong);
    in.pending.store(!in.lines.empty() || in.ended, std::memory_order_release);
    return state;
}

bool inputWaiting() { return input().pending.load(std::memory_order_acquire); }

// Once readLine has been called; a program that runs its commands otherwise
// (a test) has no input to watch.
bool inputWatched() { return input().splitter != nullptr; }
#else
bool readLine(std::string& line, std::size_t maxLength, bool& tooLong) {
    InputQueue& in = input();
    if (in.maxLength == 0) in.maxLength = maxLength;
    while (in.lines.empty() && !in.ended) readBlock(in);
    return takeWaiting(in, line, tooLong) == InputState::LINE;
}

InputState pollLine(std::string& line, bool& tooLong) {
    InputQueue& in = input();
    // A file can be read on without waiting; a pipe or a console cannot.
    if (in.lines.empty() && !in.ended && in.maxLength > 0 && web::hostReadsWithoutWaiting()) readBlock(in);
    return takeWaiting(in, line, tooLong);
}

bool inputWaiting() {
    const InputQueue& in = input();
    return !in.lines.empty() || in.ended || web::hostReadsWithoutWaiting();
}

bool inputWatched() { return false; }

void watchInput() {}

namespace web {
int serveMessage(const char* bytes, std::size_t length) {
    if (!messageLineHandler) return 1;
    InputQueue& in = input();
    std::size_t start = 0;
    while (start < length) {
        const char* end = static_cast<const char*>(std::memchr(bytes + start, '\n', length - start));
        const std::size_t lineEnd = end ? static_cast<std::size_t>(end - bytes) : length;
        const bool tooLong = lineEnd - start > messageLineLength;
        in.lines.push_back({std::string(bytes + start, tooLong ? messageLineLength : lineEnd - start), tooLong});
        start = lineEnd + 1;
    }
    // Line by line, so that a search started by one line sees those after it.
    std::string line;
    bool tooLong = false;
    while (takeWaiting(in, line, tooLong) == InputState::LINE)
        if (!messageLineHandler(line, tooLong)) return 0;
    return 1;
}
}  // namespace web
#endif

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
