#pragma once
// A growable sequence of move words in the order they were generated.
//
// The words live in a vector used as a buffer that only grows: clearing the
// list keeps the room, so a list reused from node to node stops allocating
// once it is large enough, and a generator can make room once for a piece's
// moves and then write them without a check each.
#include <cstddef>
#include <vector>

#include "board/move.h"

class MoveList {
public:
    MoveList() : buffer(64) {}
    explicit MoveList(std::size_t room) : buffer(room) {}

    void push(Move m) {
        if (count == buffer.size()) grow(count + 1);
        buffer[count++] = m;
    }
    // Room for n more moves after the last one.
    void reserveMore(std::size_t n) {
        if (count + n > buffer.size()) grow(count + n);
    }
    // Room for n more moves: the place of the next one, to write them in
    // order and then hand back the place after the last one to setEnd.
    Move* room(std::size_t n) {
        reserveMore(n);
        return buffer.data() + count;
    }
    void setEnd(const Move* end) { count = static_cast<std::size_t>(end - buffer.data()); }

    void clear() { count = 0; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Move operator[](std::size_t i) const { return buffer[i]; }
    Move& operator[](std::size_t i) { return buffer[i]; }
    const Move* begin() const { return buffer.data(); }
    const Move* end() const { return buffer.data() + count; }
    Move* begin() { return buffer.data(); }
    Move* end() { return buffer.data() + count; }

private:
    void grow(std::size_t needed) { buffer.resize(needed > 2 * buffer.size() ? needed : 2 * buffer.size()); }

    std::vector<Move> buffer;
    std::size_t count = 0;
};
