#pragma once
// Conversion between move words and move text, relative to the position the
// move is played from.
#include <string>
#include <string_view>

#include "board/board.h"

class MoveParser {
public:
    virtual ~MoveParser() = default;
    // The board shows the position before the move; it is only read.
    virtual Move textToMove(std::string_view text, const Board& board) = 0;
    // The board shows the position before the move. It may be changed during
    // the call, but is as before when the call returns.
    virtual std::string moveToText(Move move, Board& board) = 0;
};

// How both notations write castling: "O-O" for a king stepping two files
// from e1 or e8 towards the h-file, "O-O-O" towards the a-file; nullptr for
// every other move.
inline const char* castlingText(PieceKind piece, Square from, Square to) {
    if ((piece == W_KING && from == SQ_E1) || (piece == B_KING && from == SQ_E8)) {
        if (to == from - 2) return "O-O";
        if (to == from + 2) return "O-O-O";
    }
    return nullptr;
}
