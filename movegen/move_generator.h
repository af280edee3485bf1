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
#include "board/make_move.h"
#include "movegen/move_list.h"

namespace movegen_detail {
// Where the occupancy of each line through a square lies: every line, rank,
// file or diagonal, lies within one byte of its occupancy word (the normal
// one for ranks, a rotated one for the others). For each square, the byte of
// its file in occupied_rl90 and, for each diagonal, the byte, the bit where
// the diagonal starts in it and the mask of its length: the same bits as
// shifting the word right by rl90Index & 56, a8h1Shift or a1h8Shift and
// masking with lowBitsMask of the length, without a 64-bit shift by a
// variable amount (several instructions on 32-bit x86).
struct LinePlace {
    std::uint8_t file, a8h1Byte, a8h1Bit, a8h1Mask, a1h8Byte, a1h8Bit, a1h8Mask;
};
struct LinePlaces {
    LinePlace at[64];
};
constexpr LinePlaces buildLinePlaces() {
    LinePlaces t{};
    for (int s = 0; s < 64; ++s) {
        t.at[s].file = static_cast<std::uint8_t>(rl90Index[s] >> 3);
        t.at[s].a8h1Byte = static_cast<std::uint8_t>(a8h1Shift[s] >> 3);
        t.at[s].a8h1Bit = static_cast<std::uint8_t>(a8h1Shift[s] & 7);
        t.at[s].a8h1Mask = static_cast<std::uint8_t>(lowBitsMask[a8h1Length[s]]);
        t.at[s].a1h8Byte = static_cast<std::uint8_t>(a1h8Shift[s] >> 3);
        t.at[s].a1h8Bit = static_cast<std::uint8_t>(a1h8Shift[s] & 7);
        t.at[s].a1h8Mask = static_cast<std::uint8_t>(lowBitsMask[a1h8Length[s]]);
    }
    return t;
}
inline constexpr LinePlaces linePlaces = buildLinePlaces();

// Byte k of a word (bits 8k to 8k + 7), read from memory where the word is
// stored lowest byte first, as on x86.
inline unsigned byteOf(const Bitboard& word, unsigned k) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return reinterpret_cast<const unsigned char*>(&word)[k];
#else
    return static_cast<unsigned>(word >> (8 * k)) & 255;
#endif
}
}  // namespace movegen_detail

class MoveGenerator {
public:
    MoveGenerator();

    Bitboard rookAttacks(Square s, const Board& b) const {
        using namespace movegen_detail;
        const unsigned row = static_cast<unsigned>(s) >> 3;
        const unsigned rank = byteOf(b.occupancy(true), row) | byteOf(b.occupancy(false), row);
        return rankAttacks[s][rank] | fileAttacks[s][byteOf(b.occupied_rl90, linePlaces.at[s].file)];
    }
    Bitboard bishopAttacks(Square s, const Board& b) const {
        using namespace movegen_detail;
        const LinePlace& p = linePlaces.at[s];
        return a8h1Attacks[s][(byteOf(b.occupied_a8h1, p.a8h1Byte) >> p.a8h1Bit) & p.a8h1Mask] |
               a1h8Attacks[s][(byteOf(b.occupied_a1h8, p.a1h8Byte) >> p.a1h8Bit) & p.a1h8Mask];
    }
    Bitboard queenAttacks(Square s, const Board& b) const { return rookAttacks(s, b) | bishopAttacks(s, b); }

    // Every square the given side attacks, whatever stands on it.
    Bitboard attackedSquares(const Board& b, bool byWhite) const;
    // True when the king of the given side stands attacked.
    bool isInCheck(const Board& b, bool white) const;
    // True when the side that just moved did not leave its king attacked.
    bool isLegalPosition(const Board& b) const;
    // True when the move, a generated move of the side to move, does not
    // leave its own king attacked: made, tested and taken back, so that the
    // board is as before.
    bool isLegalMove(Board& b, Move m) const {
        b.doMove(m);
        const bool legal = isLegalPosition(b);
        b.undoMove(m);
        return legal;
    }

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

    // The square masks of BitTables, not a copy.
    const Bitboard* squareMask;
    Bitboard knightAttacks[64];
    Bitboard rankAttacks[64][256];
    Bitboard fileAttacks[64][256];
    Bitboard a8h1Attacks[64][256];
    Bitboard a1h8Attacks[64][256];
    Bitboard kingAttacks[64];
    // A slider's lines to the board's edges, through every piece.
    Bitboard rookRays[64];
    Bitboard bishopRays[64];

private:
    // The steps of the constructor (movegen/tables.cpp), each filling its
    // tables from plain walks over the board.
    void buildStepAttacks();
    void buildRankAndFileAttacks();
    void buildDiagonalAttacks();
    void buildEmptyBoardRays();

    template <bool White> Bitboard attackedSquaresOf(const Board& b) const;
    template <bool White> void appendCapturesFor(const Board& b, MoveList& list) const;
    // The steps of appendCapturesFor's first pass (movegen/generate.cpp).
    // The own pawns, at most two, that may take the pawn that has just
    // stepped twice, and the square it passed over, where they land; -1 for
    // none.
    struct EnPassantCaptures {
        Square fromA = -1, fromH = -1, to = 0;
    };
    template <bool White, class Note>
    EnPassantCaptures notePawnCaptures(const Board& b, Bitboard theirs, const Bitboard& capturers, Move* baseOf, Note& note) const;
    template <bool White, class Note>
    EnPassantCaptures noteEnPassantCaptures(const Board& b, Bitboard capturers, Note& note) const;
    template <bool White, class Note> void notePieceCaptures(const Board& b, Bitboard theirs, Note& note) const;
    template <bool White> void appendQuietMovesFor(const Board& b, MoveList& list) const;
};
