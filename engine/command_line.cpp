/*
 * Reads a command word as a 32-bit number without ever overflowing.
 */
#include "engine/command_line.h"

#include <climits>
#include <cstdint>

#include "engine/int32_range.h"

int readNumber(std::string_view word) {
    std::size_t i = 0;
    while (i < word.size() && (word[i] == '\t' || word[i] == '\n' || word[i] == '\v' || word[i] == '\f' ||
                               word[i] == '\r' || word[i] == ' '))
        ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    std::int64_t value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        value = value * 10 + (word[i] - '0');
        // Clamping after every digit keeps the 64-bit value small however long the word is; one
        // past INT_MAX is kept so that "-2147483648" still negates to the exact lower end.
        if (value > std::int64_t{INT_MAX} + 1) value = std::int64_t{INT_MAX} + 1;
    }
    return saturatedInt32(negative ? -value : value);
}
