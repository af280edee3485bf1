#pragma once
// Attack tables, attacked-square sets and pseudo-legal move generation.
//
// Sliding attacks are two table reads each: the occupancy of the piece's line
// is cut out of the normal occupancy (ranks) or of a rotated board (files and
// diagonals), where every line lies in consecutive bits, and indexes a table
// built for that square.
#include <cstdint>
#include <memory>

#include "board/board.h"
#include "movegen/move_list.h"

class MoveGenerator {
public:
    MoveGenerator();

    Bitboard rookAttacks(Square s, const Board& b) const {
        return rankAttacks[s][((b.w_occupied | b.b_occupied) >> (s & 56)) & 255] |
               fileAttacks[s][(b.occupied_rl90 >> (rl90Index[s] & 56)) & 255];
    }
    Bitboard bishopAttacks(Square s, const Board& b) const {
        return a8h1Attacks[s][(b.occupied_a8h1 >> a8h1Shift[s]) & lowBitsMask[a8h1Length[s]]] |
               a1h8Attacks[s][(b.occupied_a1h8 >> a1h8Shift[s]) & lowBitsMask[a1h8Length[s]]];
    }
    Bitboard queenAttacks(Square s, const Board& b) const { return rookAttacks(s, b) | bishopAttacks(s, b); }

    // Every square the given side attacks, whatever stands on it.
    Bitboard attackedSquares(const Board& b, bool byWhite) const;
    // True when the side that just moved did not leave its king attacked.
    bool isLegalPosition(const Board& b) const;

    // New lists, owned by the caller.
    std::unique_ptr<MoveList> generateCaptures(const Board& b) const;
    std::unique_ptr<MoveList> generateQuietMoves(const Board& b, std::unique_ptr<MoveList> list = nullptr) const;
    std::unique_ptr<MoveList> generateMoves(const Board& b) const;

    // The same moves appended to a list the caller keeps (the search reuses
    // one list per ply).
    void appendCaptures(const Board& b, MoveList& list) const;
    void appendQuietMoves(const Board& b, MoveList& list) const;
    // The same when the side to move is known (White: White to move).
    template <bool White> void appendCapturesOf(const Board& b, MoveList& list) const { appendCapturesFor<White>(b, list); }
    template <bool White> void appendQuietMovesOf(const Board& b, MoveList& list) const { appendQuietMovesFor<White>(b, list); }

    Bitboard squareMask[64];
    Bitboard knightAttacks[64];
    Bitboard rankAttacks[64][256];
    Bitboard fileAttacks[64][256];
    Bitboard a8h1Attacks[64][256];
    Bitboard a1h8Attacks[64][256];
    Bitboard kingAttacks[64];

private:
    template <bool White> void appendCapturesFor(const Board& b, MoveList& list) const;
    template <bool White> void appendQuietMovesFor(const Board& b, MoveList& list) const;
};
