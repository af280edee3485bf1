#pragma once
// Standard algebraic notation: "Nf3", "exd5", "O-O", "e8Q", "Nxf6+". Both
// directions need the list of moves of the position, so the parser owns a
// move generator of its own. Ambiguity is judged over the pseudo-legal list,
// so a pinned second piece still makes a move ambiguous.
#include <memory>

#include "movegen/move_generator.h"
#include "notation/move_parser.h"

class SANMoveParser : public MoveParser {
public:
    SANMoveParser();
    Move textToMove(std::string_view text, const Board& board) override;
    // Plays the move and takes it back on the board to see whether it checks.
    std::string moveToText(Move move, Board& board) override;

private:
    std::unique_ptr<MoveGenerator> generator;
};
