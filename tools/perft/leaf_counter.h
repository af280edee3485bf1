#pragma once
// Perft counting: the legal move paths of a position to a given depth.
//
// The search plays pseudo-legal moves and lets the king capture end a line;
// perft counts legal moves only, and most of its work is at the last ply,
// where a move need not be played to be counted. There legality is decided
// from the position as it stands: the pieces giving check and the pieces
// pinned to the king say which moves keep it safe, and a king's step is safe
// when no piece of theirs attacks its target once the king has left its
// square. Castling, an en passant capture, or a side without exactly one
// king is played and tested as before, so the counts are the ones playing
// every move gives.
#include <cstdint>

#include "board/board.h"
#include "movegen/move_generator.h"

class LeafCounter {
public:
    explicit LeafCounter(const MoveGenerator& generator) : gen(generator) {}

    // The number of legal move paths of `depth` plies from the position
    // (1 to MAX_DEPTH); the board is left as it was.
    std::uint64_t count(Board& board, int depth);

    static constexpr int MAX_DEPTH = 20;

private:
    // What the side to move's king tells about its moves.
    struct KingWatch {
        bool oneKing;       // exactly one king: else every move is played and tested
        Square king;        // its square
        Bitboard checkers;  // their pieces attacking it
        Bitboard pinned;    // own pieces alone between it and a slider of theirs
    };
    KingWatch watch(const Board& board) const;
    // Is the generated move m legal? Plays it only in the cases named above.
    bool legal(Board& board, const KingWatch& w, Move m) const;
    // Is the king's step (not castling) legal?
    bool kingStepLegal(Board& board, const KingWatch& w, Move m) const;

    const MoveGenerator& gen;
    MoveList lists[MAX_DEPTH + 1];
};
