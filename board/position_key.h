#pragma once
// What makes two positions of a game the same position for the rules on
// repetition: the same pieces on the same squares, the same side to move,
// the same castling rights, and the same en passant capture, where one can
// be made. The history and the en passant file that a FEN text named are
// not part of it: a double step that no pawn can take leaves the same
// position as a single step would have.
#include <array>
#include <cstdint>

#include "board/board.h"

struct PositionKey {
    // w_occupied, b_occupied and the ten piece boards: the kings are what
    // the occupancy holds beyond them.
    std::array<Bitboard, 12> pieces{};
    // The side to move and the castling rights, as the flags hold them.
    std::int32_t sideAndRights = 0;
    // The origin square of the double step that a pawn of the side to move
    // could take en passant, or -1.
    int enPassantFrom = -1;

    bool operator==(const PositionKey& other) const {
        return pieces == other.pieces && sideAndRights == other.sideAndRights && enPassantFrom == other.enPassantFrom;
    }
    bool operator!=(const PositionKey& other) const { return !(*this == other); }
};

PositionKey positionKeyOf(const Board& board);
