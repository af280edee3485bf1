#pragma once
// Scans over the set bits of a bitboard that cost the same few instructions
// in every build: on a machine with 32-bit registers (32-bit x86, 32-bit
// ARM) a 64-bit word is two registers, and the compiler's 64-bit bit counts
// become a library call or a sequence over both halves, so the words are
// taken half by half. Elsewhere a 64-bit word fits one register, whatever
// the size of an address (WebAssembly has 32-bit addresses and 64-bit
// integers, as has x86-64's x32), and is scanned whole.
#include <cstdint>

#include "board/square.h"

namespace bit_walk {

#if defined(_M_IX86) || defined(_M_ARM) || \
    (defined(__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 4 && !defined(__wasm__) && !defined(__x86_64__))
constexpr bool wideWords = false;
#else
constexpr bool wideWords = true;
#endif

inline std::uint32_t lowHalf(Bitboard x) { return static_cast<std::uint32_t>(x); }
inline std::uint32_t highHalf(Bitboard x) { return static_cast<std::uint32_t>(x >> 32); }

// The square of the highest set bit of a non-empty word: what highestBit
// gives.
inline Square highestSquare(Bitboard x) {
    if (wideWords) return 63 - __builtin_clzll(x);
    const std::uint32_t high = highHalf(x);
    return high ? 63 - __builtin_clz(high) : 31 - __builtin_clz(lowHalf(x));
}

// Calls visit(square) for every set bit, in no particular order (callers
// only gather, so the order cannot matter).
template <class Visit> inline void forEachSquare(Bitboard x, Visit visit) {
    if (wideWords) {
        for (; x; x &= x - 1) visit(static_cast<Square>(__builtin_ctzll(x)));
        return;
    }
    for (std::uint32_t low = lowHalf(x); low; low &= low - 1) visit(static_cast<Square>(__builtin_ctz(low)));
    for (std::uint32_t high = highHalf(x); high; high &= high - 1) visit(static_cast<Square>(32 + __builtin_ctz(high)));
}

// Calls visit(square) for every set bit, highest square first: the order of
// every walk whose order is seen (the generated moves).
template <class Visit> inline void forEachSquareDown(Bitboard x, Visit visit) {
    if (wideWords) {
        while (x) {
            const Square s = 63 - __builtin_clzll(x);
            x &= ~(Bitboard{1} << s);  // one bit-reset instruction
            visit(s);
        }
        return;
    }
    for (std::uint32_t high = highHalf(x); high;) {
        const int bit = 31 - __builtin_clz(high);
        high ^= 1u << bit;
        visit(static_cast<Square>(32 + bit));
    }
    for (std::uint32_t low = lowHalf(x); low;) {
        const int bit = 31 - __builtin_clz(low);
        low ^= 1u << bit;
        visit(static_cast<Square>(bit));
    }
}

}  // namespace bit_walk
