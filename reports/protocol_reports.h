#pragma once
// The lines the interface reads while the engine thinks and while it plays
// from its book, each in the form of the protocol being spoken. The search
// and the book write through this and never ask which protocol it is; the
// engine's protocol handler is the one that knows.
#include <cstdint>
#include <string>

#include "board/board.h"

class ProtocolReports {
public:
    virtual ~ProtocolReports() = default;

    // A move as the interface reads it, written on the board before the move.
    virtual std::string moveText(Move move, const Board& board) const = 0;
    // A new best root move: the depth of the search, its score, the processor
    // time since the search began, the nodes so far and the line, each move
    // of it followed by a blank. mate, when not 0, is the distance of the
    // mate that the score stands for, in moves of the side that mates:
    // positive when the side to move at the root mates, negative when it is
    // mated.
    virtual void reportThinking(int depth, int score, std::int64_t elapsedMicros, std::int32_t nodes,
                                const char* line, int mate) const = 0;
    // The two lines that end every search: its nodes, then its time and speed.
    virtual void reportSummary(std::int32_t nodes, std::int64_t elapsedMicros) const = 0;
    // The deepening search found no legal move to play (mate or stalemate:
    // the search does not tell them apart).
    virtual void reportNoLegalMove() const = 0;
    // The fixed-depth search has no legal move at the top of its list.
    virtual void reportResignation() const = 0;
    // The line the book has chosen, its moves written with moveText.
    virtual void reportBookLine(const std::string& line) const = 0;
    // The book is still asked but has no line for the game, before one of
    // White's moves: a line of dashes, which interfaces pass over.
    virtual void reportNoBookLine() const = 0;
};
