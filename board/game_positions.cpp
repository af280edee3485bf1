/*
 * Pushes one key per position and counts repetitions by walking back from the latest entry to the
 * nearest irreversible one.
 */
#include "board/game_positions.h"

void GamePositions::start(const Board& board) {
    positions.clear();
    positions.push_back({positionKeyOf(board), true});
}

void GamePositions::played(const Board& board, Move m) {
    const bool irreversible = isCapture(m) || movePiece(m) == W_PAWN || movePiece(m) == B_PAWN;
    positions.push_back({positionKeyOf(board), irreversible});
}

void GamePositions::takeBack() {
    if (positions.size() > 1) positions.pop_back();
}

int GamePositions::occurrences(const PositionKey& key) const {
    int count = 0;
    for (std::size_t i = positions.size(); i-- > 0;) {
        if (positions[i].key == key) ++count;
        // Tested after the comparison, since the position right after a capture or pawn move can
        // itself recur.
        if (positions[i].irreversible) break;
    }
    return count;
}
