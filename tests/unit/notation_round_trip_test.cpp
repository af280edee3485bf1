// Along random games, every generated move of every position goes through
// both notations and back: its plain coordinate text and its algebraic text
// must read back as the very same word, and writing must leave the board
// exactly as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "movegen/move_generator.h"
#include "notation/can_move_parser.h"
#include "notation/san_move_parser.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"
#include "tests/support/test_random.h"

namespace {

using board_check::differenceFault;

// What the games went through, so that a run that never met a kind of move
// cannot pass for one that checked it.
struct Seen {
    int positions = 0, moves = 0;
    int castlings = 0, enPassants = 0, promotions = 0, promotingCaptures = 0;
    int fileDisambiguations = 0, squareDisambiguations = 0, checks = 0;
};

void note(Seen& seen, Move m, const std::string& san) {
    ++seen.moves;
    if (san[0] == 'O') ++seen.castlings;
    if (isEnPassant(m)) ++seen.enPassants;
    if (isPromotion(m)) ++(isCapture(m) ? seen.promotingCaptures : seen.promotions);
    if (san.back() == '+') ++seen.checks;
    if (san[0] >= 'B' && san[0] <= 'R' && san[0] != 'O') {
        // A piece letter, then the target square, perhaps behind an "x".
        std::size_t rest = san.size() - 1;
        if (san.back() == '+') --rest;
        if (isCapture(m)) --rest;
        if (rest == 3) ++seen.fileDisambiguations;
        if (rest == 4) ++seen.squareDisambiguations;
    }
}

// Plays `games` random games of at most `maxPlies` legal moves from the start
// position; in every position, checks every generated move, legal or not.
Seen playAndCheck(std::uint64_t firstSeed, int games, int maxPlies) {
    const MoveGenerator& generator = test_support::generator();
    CANMoveParser can;
    SANMoveParser san;
    Seen seen;
    for (int g = 0; g < games; ++g) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(g);
        test_support::TestRandom random(seed);
        Board board(startPositionFen);
        std::ostringstream played;
        for (int ply = 0; ply < maxPlies; ++ply) {
            SCOPED_TRACE("game seed " + std::to_string(seed) + ", moves:" + played.str());
            ++seen.positions;
            MoveList moves;
            generator.appendCaptures(board, moves);
            generator.appendQuietMoves(board, moves);
            std::vector<Move> legal;
            const Board before = board;
            for (const Move m : moves) {
                const std::string uci = uciMoveText(m);
                EXPECT_EQ(can.textToMove(uci, board), m) << std::hex << "coordinate text " << uci << " of 0x" << m;

                const std::string text = san.moveToText(m, board);
                if (const std::string f = differenceFault(before, board); !f.empty()) {
                    ADD_FAILURE() << "writing " << uci << " as " << text << " changed the board:\n" << f;
                    board = before;
                }
                const Move back = san.textToMove(text, board);
                EXPECT_EQ(back, m) << std::hex << uci << " written as " << text << " reads back as "
                                   << uciMoveText(back) << " (0x" << back << " instead of 0x" << m << ")";
                EXPECT_EQ(differenceFault(before, board), "") << "reading " << text << " changed the board";

                const std::string coordinates = can.moveToText(m, board);
                EXPECT_EQ(differenceFault(before, board), "") << "writing " << coordinates << " changed the board";

                note(seen, m, text);
                board.doMove(m);
                if (generator.isLegalPosition(board)) legal.push_back(m);
                board.undoMove(m);
            }
            if (legal.empty()) break;
            const Move chosen = legal[random.below(legal.size())];
            played << ' ' << uciMoveText(chosen);
            board.doMove(chosen);
        }
        if (::testing::Test::HasFailure()) break;  // one game's report is enough
    }
    return seen;
}

void expectVariety(const Seen& seen) {
    EXPECT_GT(seen.castlings, 0);
    EXPECT_GT(seen.enPassants, 0);
    EXPECT_GT(seen.promotions, 0);
    EXPECT_GT(seen.promotingCaptures, 0);
    EXPECT_GT(seen.fileDisambiguations, 0);
    EXPECT_GT(seen.squareDisambiguations, 0);
    EXPECT_GT(seen.checks, 0);
}

TEST(NotationRoundTrip, EveryGeneratedMoveOfShortRandomGames) {
    const Seen seen = playAndCheck(1, 12, 200);
    expectVariety(seen);
}

TEST(NotationRoundTripSlow, EveryGeneratedMoveOfManyRandomGames) {
    const Seen seen = playAndCheck(1000, 400, 300);
    expectVariety(seen);
    RecordProperty("positions", seen.positions);
    RecordProperty("moves", seen.moves);
}

}  // namespace
