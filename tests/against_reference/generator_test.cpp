// The engine's generator, make and unmake and incremental score against the
// plain reference (tools/reference), which walks the board square by square:
// in every position of seeded random games played from the golden positions,
//   - the capture list and the full list are the same words in the same
//     order (rights-lost marks, en passant, promotions and castling included);
//   - every move played and taken back leaves the same position as the
//     reference's make, and restores the board and its history exactly;
//   - the evaluation is the reference's, and the piece sum changes by what
//     pieceSumChange says.
//
//   generator_test POSITIONS_FILE
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eval/alf_evaluator.h"
#include "movegen/move_generator.h"
#include "notation/can_move_parser.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"
#include "tests/support/test_random.h"
#include "tools/reference/engine_terms.h"

namespace {

using reference::positionOf;
using reference::samePosition;
using reference::wordsOf;

std::string hexList(const std::vector<Move>& moves) {
    std::string text;
    char word[16];
    for (const Move m : moves) {
        std::snprintf(word, sizeof word, " %08x", m);
        text += word;
    }
    return text;
}

struct Checker {
    const MoveGenerator& generator = test_support::generator();
    AlfEvaluator evaluator;
    long positions = 0, failures = 0, failedPositions = 0;

    void fail(const std::string& what, const Board& b) {
        if (++failures <= 10) {
            std::fprintf(stderr, "FAIL: %s\n", what.c_str());
            b.show();
        }
    }

    // Checks one position; returns its legal moves.
    std::vector<Move> check(Board& b) {
        ++positions;
        const long failuresBefore = failures;
        const std::vector<Move> legal = checkMoves(b);
        if (failures != failuresBefore) ++failedPositions;
        return legal;
    }

    std::vector<Move> checkMoves(Board& b) {
        reference::Position p = positionOf(b);
        MoveList captures, all;
        generator.appendCaptures(b, captures);
        generator.appendCaptures(b, all);
        generator.appendQuietMoves(b, all);
        std::vector<reference::Move> expectedCaptures, expectedAll;
        reference::generate(p, true, &expectedCaptures);
        reference::generate(p, false, reference::generate(p, true, &expectedAll));
        const std::vector<Move> gotCaptures(captures.begin(), captures.end()), gotAll(all.begin(), all.end());
        if (gotCaptures != wordsOf(expectedCaptures))
            fail("captures:" + hexList(gotCaptures) + "\n  expected:" + hexList(wordsOf(expectedCaptures)), b);
        if (gotAll != wordsOf(expectedAll))
            fail("moves:" + hexList(gotAll) + "\n  expected:" + hexList(wordsOf(expectedAll)), b);

        const bool bothKings = b.whiteKing() && b.blackKing();
        if (bothKings && evaluator.evaluate(b) != reference::evaluate(p)) fail("evaluation", b);

        std::vector<Move> legal;
        const Board before = b;
        const int sum = AlfEvaluator::pieceSum(b);
        for (std::size_t i = 0; i < gotAll.size() && i < expectedAll.size(); ++i) {
            const Move m = gotAll[i];
            b.doMove(m);
            reference::doMove(p, expectedAll[i]);
            if (!samePosition(b, p)) fail("position after " + hexList({m}), before);
            if (AlfEvaluator::pieceSum(b) != sum + AlfEvaluator::pieceSumChange(m))
                fail("piece sum after" + hexList({m}), before);
            if (generator.isLegalPosition(b)) legal.push_back(m);
            b.undoMove(m);
            reference::undoMove(p, expectedAll[i]);
            if (const std::string f = board_check::differenceFault(before, b); !f.empty())
                fail("board after taking back" + hexList({m}) + ":\n" + f, before);
        }
        return legal;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generator_test POSITIONS_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    if (lines.empty()) {
        std::fprintf(stderr, "generator_test: no positions in %s\n", argv[1]);
        return 2;
    }

    Checker checker;
    CANMoveParser parser;
    test_support::TestRandom random(20261221);
    for (const std::string& line : lines) {
        const std::size_t bar = line.find(" | ");
        for (int game = 0; game < 4; ++game) {
            Board board(line.substr(0, bar).c_str());
            if (bar != std::string::npos) {
                std::istringstream moves(line.substr(bar + 3));
                for (std::string text; moves >> text;) board.doMove(parser.textToMove(text, board));
            }
            // A random game of up to 120 plies, every position checked.
            for (int ply = 0; ply < 120; ++ply) {
                const std::vector<Move> legal = checker.check(board);
                if (legal.empty() || !board.whiteKing() || !board.blackKing()) break;
                board.doMove(legal[random.below(legal.size())]);
            }
        }
    }
    std::fprintf(stderr, "%ld passed, %ld failed (generator, make and unmake, piece sum against the reference)\n",
                 checker.positions - checker.failedPositions, checker.failedPositions);
    return checker.failedPositions ? 1 : 0;
}
