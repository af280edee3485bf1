#pragma once
// Moves as the tests name them: the generator's exact word for a move given
// in plain coordinates ("e2e4", "e7e8q"), the legal moves of a position, and
// a position reached by playing some moves from a FEN text.
#include <initializer_list>
#include <string>
#include <vector>

#include "board/board.h"
#include "movegen/move_list.h"
#include "notation/can_move_parser.h"
#include "tests/support/test_generator.h"

namespace test_support {

// Every pseudo-legal move of the side to move, captures first.
inline MoveList generated(const Board& b) {
    MoveList list;
    generator().appendCaptures(b, list);
    generator().appendQuietMoves(b, list);
    return list;
}

// Whether the word is one the generator makes on this board: the question
// every reader of move texts is asked (the book's lines, the chess.js driver,
// the notation fuzzer).
inline bool isGenerated(const Board& b, Move m) {
    for (const Move g : generated(b))
        if (g == m) return true;
    return false;
}

// The generator's word for the move written in plain coordinates, or NO_MOVE.
inline Move generatedMove(const Board& b, const std::string& uci) {
    for (const Move g : generated(b))
        if (uciMoveText(g) == uci) return g;
    return NO_MOVE;
}

// The generated moves that do not leave the mover's king attacked, in
// generation order.
inline std::vector<Move> legalMoves(Board b) {
    std::vector<Move> legal;
    for (const Move m : generated(b))
        if (generator().isLegalMove(b, m)) legal.push_back(m);
    return legal;
}

// A board from a FEN text with some moves played on it, so that its history
// knows of a double step just made. `missing` names the first move that is
// not generated where it is to be played (it and the moves after it are left
// out); it is empty when every move was played.
struct Position {
    Board board;
    std::string missing;
};

inline Position positionAfter(const char* fen, std::initializer_list<const char*> moves) {
    Position p{Board(fen), ""};
    for (const char* uci : moves) {
        const Move m = generatedMove(p.board, uci);
        if (m == NO_MOVE) {
            p.missing = uci;
            break;
        }
        p.board.doMove(m);
    }
    return p;
}

// The same position, and the generator's word there for one more move, not
// played: the board and move of a case that reads or writes that move. The
// move counts as missing, too, when it is not generated.
struct PositionAndMove {
    Board board;
    Move move;
    std::string missing;
};

inline PositionAndMove moveAfter(const char* fen, std::initializer_list<const char*> moves, const char* uci) {
    Position p = positionAfter(fen, moves);
    const Move m = p.missing.empty() ? generatedMove(p.board, uci) : NO_MOVE;
    if (p.missing.empty() && m == NO_MOVE) p.missing = uci;
    return {p.board, m, p.missing};
}

}  // namespace test_support
