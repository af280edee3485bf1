#pragma once
// Coordinate notation. Read: "e2e4", "e7e8q", castling as the king's move
// "e1g1". Written: "e2-e4", "e4xd5", "O-O", "O-O-O", "e7-e8q".
#include "notation/move_parser.h"

class CANMoveParser : public MoveParser {
public:
    // A text whose first four characters do not name two squares gives 0.
    Move textToMove(std::string_view text, const Board& board) override;
    std::string moveToText(Move move, Board& board) override;
};

// The written form of moveToText: "e2-e4", "e4xd5", "O-O", "e7-e8q".
std::string coordinateMoveText(Move move, const Board& board);

// The plain coordinate form that UCI interfaces speak: origin, target and the
// lower-case promotion letter ("e2e4", "e1g1", "e7e8q").
std::string uciMoveText(Move move);

// Whether a word has the pure coordinate form: two square names and an
// optional lower-case promotion letter ("e2e4", "e7e8q").
bool isPureCoordinateMove(std::string_view word);

// The lower-case letter of a promoted kind ("n", "b", "r", "q"), or 0.
char promotionLetter(PieceKind promoted);
