#pragma once
// The opening book follows the game as algebraic text on a board of its own
// and, while the game is still the beginning of some of its lines, offers the
// next move of one of them drawn at random. Popular lines stand in the tables
// several times and so are drawn more often.
#include <cstdint>
#include <memory>

#include "board/board.h"
#include "notation/san_move_parser.h"

class ProtocolReports;

constexpr int BOOK_DEPTH = 14;  // the book is asked for the first 14 plies only

class OpeningBook {
public:
    explicit OpeningBook(const ProtocolReports* protocolHandler);
    virtual ~OpeningBook();

    void reset();
    // Looks the game up; true when a next move was found (in nextMoveText).
    bool probe();
    // The move of nextMoveText on the book's board; valid after probe().
    Move bookMove();
    // Appends the move to the game and plays it on the book's board.
    void recordMove(Move move);

    const Board& board() const { return *bookBoard; }

    std::int32_t recordedMoves = 0;
    char gameText[1024];
    char nextMoveText[12];
    std::int32_t candidateCount = 0;
    std::int32_t candidates[4096];
    std::unique_ptr<SANMoveParser> sanParser;
    std::unique_ptr<Board> bookBoard;
    // The engine's protocol handler, not owned: the chosen line is reported through it.
    const ProtocolReports* protocolHandler;

private:
    void reportLine(const char* line);
};
