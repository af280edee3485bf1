/*
 * Keeps the clock state that the xboard commands set and derives from it the seconds for one move.
 */
#include "engine/time_control.h"

#include <algorithm>
#include <string>

#include "engine/int32_range.h"
#include "platform/platform.h"

void TimeControl::setLevel(std::int32_t mps, std::int32_t base, std::int32_t increment) {
    baseSeconds = base;
    incrementSeconds = increment;
    movesPerSession = mps == 0 ? 40 : mps;
    mode = LEVEL_MODE;
    // One more than the session, because setTimeLeft counts down before the move is planned: 40
    // moves start at 41 and the first call makes it 40.
    movesLeft = saturatedInt32(std::int64_t{movesPerSession} + 1);
    timeLeft = base;
    realCentiseconds = std::int64_t{base} * 100;
}

void TimeControl::setFixedTime(std::int32_t seconds) {
    mode = FIXED_MODE;
    fixedSeconds = seconds;
}

void TimeControl::setTimeLeft(std::int32_t value) {
    // Going from 1 starts a new session at movesPerSession, so the divisor never reaches 0 here.
    movesLeft = movesLeft - 1 > 0 ? movesLeft - 1 : movesPerSession;
    timeLeft = value / 40;
    realCentiseconds = value;
}

std::int64_t clockCap(std::int64_t timeLeft, std::int64_t increment) {
    if (timeLeft <= 0) return 0;
    // With 6000 left and an increment of 200 this is min(3000, 2200) = 2200; a negative increment
    // counts as 0.
    return std::min(timeLeft / 2, timeLeft / 3 + std::max<std::int64_t>(increment, 0));
}

std::int32_t TimeControl::secondsForMove() const {
    if (mode == FIXED_MODE) return fixedSeconds;
    // movesLeft is at least 1 in level mode: "level" refuses a negative count.
    const std::int64_t planned = std::int64_t{timeLeft} / movesLeft + incrementSeconds;
    // Division drops part seconds, so a cap below 100 centiseconds becomes 0.
    const std::int64_t cap = clockCap(realCentiseconds, std::int64_t{incrementSeconds} * 100) / 100;
    const bool capped = planned > cap;
    platform::writeLine("tl " + std::to_string(capped ? realCentiseconds / 100 : timeLeft) + " ml " +
                        std::to_string(movesLeft) + " ic " + std::to_string(incrementSeconds));
    return saturatedInt32(capped ? cap : planned);
}
