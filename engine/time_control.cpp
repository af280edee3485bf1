#include "engine/time_control.h"

#include <string>

#include "engine/int32_range.h"
#include "platform/platform.h"

void TimeControl::setLevel(std::int32_t mps, std::int32_t base, std::int32_t increment) {
    baseSeconds = base;
    incrementSeconds = increment;
    movesPerSession = mps == 0 ? 40 : mps;
    mode = LEVEL_MODE;
    movesLeft = saturatedInt32(std::int64_t{movesPerSession} + 1);
    timeLeft = base;
}

void TimeControl::setFixedTime(std::int32_t seconds) {
    mode = FIXED_MODE;
    fixedSeconds = seconds;
}

void TimeControl::setTimeLeft(std::int32_t value) {
    movesLeft = movesLeft - 1 > 0 ? movesLeft - 1 : movesPerSession;
    timeLeft = value / 40;
}

std::int32_t TimeControl::secondsForMove() const {
    if (mode == FIXED_MODE) return fixedSeconds;
    platform::writeLine("tl " + std::to_string(timeLeft) + " ml " + std::to_string(movesLeft) + " ic " +
                        std::to_string(incrementSeconds));
    // movesLeft is at least 1 in level mode: "level" refuses a negative count.
    return saturatedInt32(std::int64_t{timeLeft} / movesLeft + incrementSeconds);
}
