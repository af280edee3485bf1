/*
 * Fills both tables in the constructor, which the local static runs exactly once, even with
 * threads racing.
 */
#include "board/bit_tables.h"

const BitTables& BitTables::instance() {
    // Created on first use and never released.
    static const BitTables* tables = new BitTables();
    return *tables;
}

BitTables::BitTables() {
    for (int s = 0; s < 64; ++s) squareMask[s] = Bitboard{1} << s;
    leadingZeros16[0] = 16;
    for (int x = 1; x < 65536; ++x) {
        // Ends because x is non-zero: x = 5 stops at p = 2, storing 13.
        int p = 15;
        while (!(x & (1 << p))) --p;
        leadingZeros16[x] = static_cast<std::uint8_t>(15 - p);
    }
}
