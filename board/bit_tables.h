#pragma once
// The process-wide bit tables: single-square masks and a 16-bit leading-zero
// table, and the bit scan that every walk over a bitboard uses. Walks always
// take the highest square first (a1 = 63 down to h8 = 0); the order of the
// generated moves depends on it.
#include <cstdint>

#include "board/square.h"

class BitTables {
public:
    // The one object of the process, created and filled on the first call.
    static const BitTables& instance();

    // squareMask[s] has bit s alone: the one table of square masks, which
    // every board and every move generator reads through a pointer.
    Bitboard squareMask[64];
    // 15 minus the position of the highest set bit of x; 16 for x = 0. Kept
    // as the design's bit scan table; the engine reads none of it, since
    // highestBit asks the processor, and the tests check both agree.
    std::uint8_t leadingZeros16[65536];

private:
    BitTables();
};

// Square of the highest set bit, or 255 for the empty word (any value of 64
// or more ends a scan). The hardware scan gives the same answer as the
// 16-bit chunk table, with fewer instructions.
inline int highestBit(Bitboard word) {
    return word ? 63 - __builtin_clzll(word) : 255;
}
