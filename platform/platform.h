#pragma once
// The engine's only doors to the operating system: console lines in and out,
// the processor clock and the pseudo-random generator. Everything goes through
// here so that the 64-bit and the 32-bit builds behave exactly alike.
#include <cstdint>
#include <string>

namespace platform {

// Makes standard input and output unbuffered. Called once at start-up.
void initConsole();

// Reads one line from standard input without its newline (a carriage return
// stays). Returns false at the end of input. A line longer than maxLength
// characters is consumed whole and reported through `tooLong`.
// Lines are read a block at a time, and from the first search that watches
// its input on (watchInput) on a thread of their own where there are
// threads, so that a search can look at what has come without waiting.
bool readLine(std::string& line, std::size_t maxLength, bool& tooLong);

// A line that has already come, taken without waiting: LINE with the line,
// END when the input has ended and every line has been taken, NOTHING when
// no line has come (or readLine has not been called yet).
enum class InputState { NOTHING, LINE, END };
InputState pollLine(std::string& line, bool& tooLong);
// Whether pollLine would find a line or the end; cheap enough to ask again
// and again during a search.
bool inputWaiting();
// From now on lines are read as they come, on the reader thread, so that
// pollLine sees them during a search (where there are threads, once
// readLine has been called; until then lines are read only when readLine
// needs one).
void watchInput();
// Whether a line that comes while the engine searches is seen at once: true
// once readLine has been called. The WebAssembly programs have no threads:
// they see only the lines that came with the last read, a block of standard
// input or a message.
bool inputWatched();

// Writes text as it stands (no line end added) and flushes.
void write(const char* text, std::size_t length);
void write(const std::string& text);
void write(const char* text);

// Writes text followed by a line end.
void writeLine(const std::string& text);
void writeLine(const char* text);

#ifdef __EMSCRIPTEN__
// The Web Worker program, whose command lines come in messages: from this
// call on, every line of every message (a message holds one line or more) is
// handed to `handleLine` in order, cut and marked `tooLong` as readLine
// does. When the handler answers false the worker closes.
using LineHandler = bool (*)(const std::string& line, bool tooLong);
void serveMessageLines(std::size_t maxLength, LineHandler handleLine);
#endif

// Processor time used by the whole process, in microseconds, as a 64-bit
// count that does not wrap in either build.
std::int64_t processorMicros();

// A monotonic wall clock in microseconds, from an arbitrary start: the clock
// an interface's chess clock runs by.
std::int64_t wallMicros();

#ifdef TORMALIND_FAST_CLOCK
// Fuzzing builds only: the clock starts again from 0.
void restartFastClock();
#endif

// The C library's pseudo-random generator, never seeded, so that every run
// makes the same choices.
int random();

}  // namespace platform
