#pragma once
// Numbers brought into the signed 32-bit range that the protocols' fields
// and the clock settings hold: anything beyond an end is that end.
#include <cstdint>
#include <limits>

inline std::int32_t saturatedInt32(std::int64_t x) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x < lowest ? lowest : x > highest ? highest : x);
}

// Truncated toward zero; a value that is not a number gives 0.
inline std::int32_t truncatedInt32(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}
