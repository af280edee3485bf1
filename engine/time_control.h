#pragma once
// What the xboard clock commands said, turned into whole seconds for the next
// move: a fixed number ("st"), or the time left divided by the moves left in
// the time control plus the increment ("level", "time").
#include <cstdint>

constexpr std::uint8_t LEVEL_MODE = 1;
constexpr std::uint8_t FIXED_MODE = 2;

struct TimeControl {
    std::int32_t movesPerSession = 0;
    std::int32_t baseSeconds = 0;
    std::int32_t incrementSeconds = 0;
    std::int32_t movesLeft = 0;
    std::int32_t timeLeft = 0;
    std::int32_t fixedSeconds = 10;
    std::uint8_t mode = FIXED_MODE;
    // The engine's real time left in centiseconds: the base of the last
    // "level", then the last "time" value as it came.
    std::int64_t realCentiseconds = 0;

    void setLevel(std::int32_t movesPerSession, std::int32_t baseSeconds, std::int32_t incrementSeconds);
    void setFixedTime(std::int32_t seconds);
    // value: the engine's remaining time as xboard sends it (centiseconds).
    void setTimeLeft(std::int32_t value);
    // In level mode prints the "tl ... ml ... ic ..." line first. The
    // seconds never exceed clockCap: when they would, the line shows the
    // real seconds left in place of timeLeft.
    std::int32_t secondsForMove() const;
};

// The most that one move may take of a real clock: half of the time left,
// and no more than a third of it plus the increment, so that whatever each
// move takes, the clock never runs out and leaves room for the difference
// between the processor time the engine counts and the wall time of the
// interface. Both in the unit of timeLeft.
std::int64_t clockCap(std::int64_t timeLeft, std::int64_t increment);
