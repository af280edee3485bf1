#pragma once
// The plain reference's positions and moves in the engine's terms, for the
// tests and fuzz targets that hold the two side by side.
#include <vector>

#include "board/board.h"
#include "tools/reference/reference_search.h"

namespace reference {

// The reference's move as the engine's move word.
inline ::Move wordOf(const Move& m) {
    ::Move word = makeMove(m.piece, m.from, m.to) | (static_cast<::Move>(m.captured) << MOVE_CAPTURED_SHIFT) |
                  (static_cast<::Move>(m.promoted) << MOVE_PROMOTED_SHIFT);
    if (m.captured != EMPTY) word |= MOVE_CAPTURE;
    if (m.promoted != EMPTY) word |= MOVE_PROMOTION;
    if (m.enPassant) word |= MOVE_EN_PASSANT;
    if (m.rightsLost & W_QUEENSIDE) word |= MOVE_W_QUEENSIDE_LOST;
    if (m.rightsLost & W_KINGSIDE) word |= MOVE_W_KINGSIDE_LOST;
    if (m.rightsLost & B_QUEENSIDE) word |= MOVE_B_QUEENSIDE_LOST;
    if (m.rightsLost & B_KINGSIDE) word |= MOVE_B_KINGSIDE_LOST;
    return word;
}

inline std::vector<::Move> wordsOf(const std::vector<Move>& moves) {
    std::vector<::Move> words;
    for (const Move& m : moves) words.push_back(wordOf(m));
    return words;
}

// The engine's board as a reference position: the same squares, side,
// rights and last double step.
inline Position positionOf(const Board& b) {
    Position p;
    for (int s = 0; s < 64; ++s) {
        p.square[s] = b.pieceAt(s);
        if (p.square[s] == W_KING || p.square[s] == B_KING) ++p.kings[p.square[s] == B_KING];
    }
    p.whiteToMove = b.whiteToMove();
    p.rights = b.flags & (FLAG_W_KINGSIDE | FLAG_W_QUEENSIDE | FLAG_B_KINGSIDE | FLAG_B_QUEENSIDE);
    p.doubleSteps = {b.lastDoubleStep()};
    return p;
}

inline bool samePosition(const Board& b, const Position& p) {
    const Position q = positionOf(b);
    for (int s = 0; s < 64; ++s)
        if (q.square[s] != p.square[s]) return false;
    return q.whiteToMove == p.whiteToMove && q.rights == p.rights && q.doubleSteps.back() == p.doubleSteps.back();
}

}  // namespace reference
