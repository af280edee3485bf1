#pragma once
// The positions a game has passed through, for the rules on repetition: the
// position it started from and the one after every move played since. Only
// the positions since the last capture or pawn move can come again (neither
// can be undone), so only those are looked at; the others are kept so that
// a move taken back restores the list as it was.
#include <cstddef>
#include <vector>

#include "board/position_key.h"

class GamePositions {
public:
    // A new game from this position.
    void start(const Board& board);
    // The position after the move just played on the board.
    void played(const Board& board, Move m);
    // The last move taken back: the position before it is the latest again.
    // Nothing happens at the start of the game.
    void takeBack();

    // How often the position has stood in the game since the last capture
    // or pawn move, the latest position included.
    int occurrences(const PositionKey& key) const;
    bool occurred(const PositionKey& key) const { return occurrences(key) > 0; }
    std::size_t size() const { return positions.size(); }

private:
    struct Entry {
        PositionKey key;
        // The move that led here was a capture or a pawn move (the start of
        // a game counts as one): no earlier position can come again.
        bool irreversible;
    };
    std::vector<Entry> positions;
};
