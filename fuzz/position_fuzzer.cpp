// Position loading from arbitrary text, then move generation and make/unmake
// of every generated move and of every reply to it. After each move the board
// must be consistent, and after each take-back exactly as before: all fifteen
// bitboards, the flags and the history.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board.h"
#include "fuzz/fuzz_input.h"
#include "movegen/move_generator.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"

namespace {

using test_support::generator;

// The moves played from the loaded position down to the current node.
std::vector<Move> path;

std::string pathText() {
    std::string text;
    for (const Move m : path) text += " " + board_check::hexText(m);
    return text.empty() ? " (none)" : text;
}

[[noreturn]] void fail(const std::string& what, const std::string& fen) {
    std::fprintf(stderr, "position fuzzer: %s\n  position: %s\n  after moves:%s\n", what.c_str(), fen.c_str(),
                 pathText().c_str());
    std::abort();
}

void check(const std::string& fault, const std::string& fen) {
    if (!fault.empty()) fail(fault, fen);
}

// A new board's history starts with the origin of a double step only when
// the position shows that step just played: the pawn of the side not to move
// two ranks ahead of the empty origin, the square passed empty.
bool doubleStepJustPlayed(const Board& b, int origin) {
    const bool white = b.whiteToMove();
    if (white ? !(origin >= 8 && origin <= 15) : !(origin >= 48 && origin <= 55)) return false;
    const int forward = white ? 8 : -8;  // the black pawn went down the board, the white one up
    return b.pieceAt(origin + 2 * forward) == (white ? B_PAWN : W_PAWN) && b.isEmpty(origin) &&
           b.isEmpty(origin + forward);
}

// Positions visited for one input; past this the walk stops going deeper, so
// that a board full of queens does not take seconds.
constexpr int NODE_BUDGET = 2000;
int nodes = 0;

// Generates the moves of the board, checks the list, and plays and takes back
// each one; one more level below each move while depth > 1.
void walk(Board& board, int depth, const std::string& fen) {
    const MoveGenerator& g = generator();
    const auto moves = g.generateMoves(board);
    check(board_check::moveListFault(board, *moves), fen);

    // The two halves, asked for one at a time, make the whole list.
    MoveList halves;
    g.appendCaptures(board, halves);
    const std::size_t captureCount = halves.size();
    g.appendQuietMoves(board, halves);
    if (halves.size() != moves->size()) fail("captures and quiet moves do not add up to the list", fen);
    for (std::size_t i = 0; i < halves.size(); ++i) {
        if (halves[i] != (*moves)[i]) fail("list order differs between calls", fen);
        if ((i < captureCount) != isCapture(halves[i]))
            fail("capture in the wrong half: " + board_check::hexText(halves[i]), fen);
    }

    for (const Move m : *moves) {
        const Board before = board;
        path.push_back(m);
        board.doMove(m);
        ++nodes;
        check(board_check::consistencyFault(board), fen);
        if (board.history.size() != before.history.size() + 1) fail("doMove did not push one history entry", fen);
        if (board.whiteToMove() == before.whiteToMove()) fail("doMove did not change the side to move", fen);
        (void)g.isLegalPosition(board);
        if (depth > 1 && nodes < NODE_BUDGET) walk(board, depth - 1, fen);
        board.undoMove(m);
        if (const std::string f = board_check::differenceFault(before, board); !f.empty())
            fail(f + " after taking the last move back", fen);
        path.pop_back();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader reports unknown characters on standard output: let it go.
    if (!fuzz_input::silenceStandardOutput()) return 0;
    generator();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::string> text = fuzz_input::text(data, size);
    if (!text) return -1;
    const std::string& fen = *text;

    Board board(fen.c_str());
    path.clear();
    check(board_check::consistencyFault(board), fen);
    if (board.history.size() != 1) fail("new board without a single history entry", fen);
    if (board.history[0] != 0 && !doubleStepJustPlayed(board, board.history[0]))
        fail("new board's history starts with " + std::to_string(board.history[0]) + ", no double step just played",
             fen);

    // Reloading in place gives the same position and keeps the history.
    Board reloaded(startPositionFen);
    reloaded.doMove(makeMove(W_PAWN, 51, 35));
    reloaded.setPositionWithString(fen.c_str());
    if (reloaded != board) fail("reloading in place gives another position", fen);
    if (reloaded.history.size() != 2) fail("reloading in place changed the history", fen);

    nodes = 0;
    walk(board, 2, fen);
    return 0;
}
