// Building the attack tables of a MoveGenerator. In square numbers s % 8 is
// the column (0 = h-file .. 7 = a-file) and s / 8 the row (0 = rank 8 ..
// 7 = rank 1).
#include "movegen/move_generator.h"

namespace {

// Lowest square number on the diagonal through s in steps of 7 (a8-h1
// direction) and of 9 (a1-h8 direction): bit i of a diagonal occupancy index
// is the i-th square from this origin.
int a8h1Origin(Square s) {
    const int d = s / 8 + s % 8;
    return d <= 7 ? d : (d - 7) * 8 + 7;
}
int a1h8Origin(Square s) {
    const int e = s / 8 - s % 8;
    return e >= 0 ? 8 * e : -e;
}

int absDiff(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

MoveGenerator::MoveGenerator() : squareMask(BitTables::instance().squareMask) {
    buildStepAttacks();
    buildRankAndFileAttacks();
    buildDiagonalAttacks();
    buildEmptyBoardRays();
}

// The knight's and the king's targets from every square.
void MoveGenerator::buildStepAttacks() {
    for (int s = 0; s < 64; ++s) {
        knightAttacks[s] = 0;
        kingAttacks[s] = 0;
        for (int t = 0; t < 64; ++t) {
            const int dr = absDiff(s / 8, t / 8), dc = absDiff(s % 8, t % 8);
            if ((dr == 1 && dc == 2) || (dr == 2 && dc == 1)) knightAttacks[s] |= squareMask[t];
            if (t != s && dr <= 1 && dc <= 1) kingAttacks[s] |= squareMask[t];
        }
    }
}

// A rook's targets along its rank and its file for every 8-bit occupancy of
// that line, the first piece in each direction included.
void MoveGenerator::buildRankAndFileAttacks() {
    for (int s = 0; s < 64; ++s) {
        const int c = s % 8, w = s / 8, base = s - c;
        for (int occ = 0; occ < 256; ++occ) {
            Bitboard rank = 0, file = 0;
            for (int x = c + 1; x <= 7; ++x) {
                rank |= squareMask[base + x];
                if (occ & (1 << x)) break;
            }
            for (int x = c - 1; x >= 0; --x) {
                rank |= squareMask[base + x];
                if (occ & (1 << x)) break;
            }
            for (int x = w - 1; x >= 0; --x) {
                file |= squareMask[8 * x + c];
                if (occ & (1 << x)) break;
            }
            for (int x = w + 1; x <= 7; ++x) {
                file |= squareMask[8 * x + c];
                if (occ & (1 << x)) break;
            }
            rankAttacks[s][occ] = rank;
            fileAttacks[s][occ] = file;
        }
    }
}

// A bishop's targets along both diagonals for every occupancy of the
// diagonal, indexed from its origin square.
void MoveGenerator::buildDiagonalAttacks() {
    for (int s = 0; s < 64; ++s) {
        const int len1 = a8h1Length[s], o1 = a8h1Origin(s);
        for (int m = 0; m < (1 << len1); ++m) {
            Bitboard occupied = 0, attacks = 0;
            for (int i = 0; i < len1; ++i)
                if (m & (1 << i)) occupied |= squareMask[o1 + 7 * i];
            for (int t = s; t >= 8 && t % 8 < 7;) {
                t -= 7;
                attacks |= squareMask[t];
                if (occupied & squareMask[t]) break;
            }
            for (int t = s; t < 56 && t % 8 > 0;) {
                t += 7;
                attacks |= squareMask[t];
                if (occupied & squareMask[t]) break;
            }
            a8h1Attacks[s][m] = attacks;
        }
        const int len2 = a1h8Length[s], o2 = a1h8Origin(s);
        for (int m = 0; m < (1 << len2); ++m) {
            Bitboard occupied = 0, attacks = 0;
            for (int i = 0; i < len2; ++i)
                if (m & (1 << i)) occupied |= squareMask[o2 + 9 * i];
            for (int t = s; t >= 8 && t % 8 > 0;) {
                t -= 9;
                attacks |= squareMask[t];
                if (occupied & squareMask[t]) break;
            }
            for (int t = s; t < 56 && t % 8 < 7;) {
                t += 9;
                attacks |= squareMask[t];
                if (occupied & squareMask[t]) break;
            }
            a1h8Attacks[s][m] = attacks;
        }
    }
}

// The lines to the edges through every piece: the line tables read with an
// empty occupancy.
void MoveGenerator::buildEmptyBoardRays() {
    for (int s = 0; s < 64; ++s) {
        rookRays[s] = rankAttacks[s][0] | fileAttacks[s][0];
        bishopRays[s] = a8h1Attacks[s][0] | a1h8Attacks[s][0];
    }
}
