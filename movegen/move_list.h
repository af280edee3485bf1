#pragma once
// A growable sequence of move words in the order they were generated.
#include <cstddef>
#include <vector>

#include "board/move.h"

class MoveList {
public:
    MoveList() { moves.reserve(64); }

    void push(Move m) { moves.push_back(m); }
    void clear() { moves.clear(); }
    std::size_t size() const { return moves.size(); }
    bool empty() const { return moves.empty(); }
    Move operator[](std::size_t i) const { return moves[i]; }
    Move& operator[](std::size_t i) { return moves[i]; }
    const Move* begin() const { return moves.data(); }
    const Move* end() const { return moves.data() + moves.size(); }
    Move* begin() { return moves.data(); }
    Move* end() { return moves.data() + moves.size(); }

private:
    std::vector<Move> moves;
};
