// Standard algebraic notation: reading "Nf3" / "exd5" / "O-O" / "e8Q" into the
// generator's exact move word, and writing it with the disambiguation and
// check mark this engine uses.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "board/board.h"
#include "movegen/move_generator.h"
#include "notation/can_move_parser.h"
#include "notation/san_move_parser.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"
#include "tests/support/test_moves.h"

namespace {

using test_support::generatedMove;
using test_support::generator;
using test_support::isGenerated;
using test_support::moveAfter;
using test_support::positionAfter;

bool isLegal(Board b, Move m) { return generator().isLegalMove(b, m); }


// Every field of the board, the history included.
void expectSameBoard(const Board& actual, const Board& expected) {
    EXPECT_EQ(board_check::differenceFault(expected, actual), "");
}

const char* const CASTLING_WHITE = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char* const CASTLING_BLACK = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
const char* const PROMOTION = "k7/4P3/8/8/8/8/8/7K w - - 0 1";
// White knights on b1 and b5, both reaching c3.
const char* const KNIGHTS_ON_B = "4k3/8/8/1N6/8/8/8/1N2K3 w - - 0 1";
// The same, with the b5 knight pinned to the king on a4 by the bishop on c6.
const char* const KNIGHTS_ON_B_PINNED = "4k3/8/2b5/1N6/K7/8/8/1N6 w - - 0 1";
// Black rooks on d8 and d1; then the d8 rook pinned along the eighth rank.
const char* const ROOKS_ON_D = "3r3k/8/8/8/8/8/6K1/3r4 b - - 0 1";
const char* const ROOKS_ON_D_PINNED = "R2r3k/8/8/8/8/8/6K1/3r4 b - - 0 1";
// White queens on h4 and h1, both reaching e1.
const char* const QUEENS_ON_H = "4k3/8/8/8/7Q/8/K7/7Q w - - 0 1";
const char* const QUEENS_ON_H_TAKE = "4k3/8/8/8/7Q/8/K7/4r2Q w - - 0 1";
const char* const BISHOP_AND_PAWN = "2b4k/3P4/8/8/8/8/8/4K3 w - - 0 1";

struct ReadCase {
    const char* fen;
    std::initializer_list<const char*> before;
    const char* text;
    const char* uci;  // the move meant; its generated word is the expected one
    Move word;        // where a word is known by heart, 0 otherwise
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << "\" on " << c.fen; }

const ReadCase readCases[] = {
    {startPositionFen, {}, "e4", "e2e4", 0x10000CE3},
    {startPositionFen, {}, "Nf3", "g1f3", makeMove(W_KNIGHT, 57, 42)},
    {startPositionFen, {"e2e4"}, "e5", "e7e5", 0x700002DB},
    {startPositionFen, {"e2e4", "d7d5"}, "exd5", "e4d5", 0},
    // Castling: the length tells the side, check marks are skipped.
    {CASTLING_WHITE, {}, "O-O", "e1g1", 0x60C00EF9},
    {CASTLING_WHITE, {}, "O-O+", "e1g1", 0x60C00EF9},
    {CASTLING_WHITE, {}, "O-O-O", "e1c1", 0},
    {CASTLING_WHITE, {}, "O-O-O+", "e1c1", 0},
    {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", {}, "O-O", "e1g1", makeMove(W_KING, SQ_E1, SQ_G1) | MOVE_W_KINGSIDE_LOST},
    {CASTLING_BLACK, {}, "O-O", "e8g8", 0},
    {CASTLING_BLACK, {}, "O-O-O", "e8c8", 0xC30000C5},
    // A file letter tells two pieces apart.
    {"rn2k3/8/5n2/8/8/8/8/4K3 b - - 0 1", {}, "Nbd7", "b8d7", 0},
    {"rn2k3/8/5n2/8/8/8/8/4K3 b - - 0 1", {}, "Nfd7", "f6d7", 0},
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", {}, "Rad1", "a1d1", 0},
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", {}, "Rfd1", "f1d1", 0},
    // Pieces on one file: the whole origin square, or the rank alone.
    {KNIGHTS_ON_B, {}, "Nb1c3", "b1c3", 0},
    {KNIGHTS_ON_B, {}, "Nb5c3", "b5c3", 0},
    {KNIGHTS_ON_B, {}, "N1c3", "b1c3", 0},
    {KNIGHTS_ON_B, {}, "N5c3", "b5c3", 0},
    {KNIGHTS_ON_B, {}, "N5xc3", "b5c3", 0},
    {ROOKS_ON_D, {}, "R8d7", "d8d7", 0},
    {ROOKS_ON_D, {}, "R1d7", "d1d7", 0},
    {ROOKS_ON_D, {}, "R1d4+", "d1d4", 0},
    {"4k3/8/8/R7/8/8/8/R3K3 w Q - 0 1", {}, "Ra1a3", "a1a3", makeMove(W_ROOK, SQ_A1, 47) | MOVE_W_QUEENSIDE_LOST},
    {"4k3/8/8/R7/8/8/8/R3K3 w Q - 0 1", {}, "Ra5a3", "a5a3", 0},
    {QUEENS_ON_H, {}, "Qh4e1", "h4e1", 0},
    {QUEENS_ON_H, {}, "Qh1e1", "h1e1", 0},
    {QUEENS_ON_H_TAKE, {}, "Qh4xe1+", "h4e1", 0},
    // Captures, with and without a check mark.
    {"4k3/8/5r2/8/4N3/8/8/4K3 w - - 0 1", {}, "Nxf6+", "e4f6", 0},
    // Promotions: the letter with or without "=", after a capture, with a check.
    {PROMOTION, {}, "e8Q", "e7e8q", 0},
    {PROMOTION, {}, "e8=Q", "e7e8q", 0},
    {PROMOTION, {}, "e8R+", "e7e8r", 0},
    {PROMOTION, {}, "e8=N", "e7e8n", 0},
    {PROMOTION, {}, "e8B", "e7e8b", 0},
    {BISHOP_AND_PAWN, {}, "dxc8N", "d7c8n", 0},
    {BISHOP_AND_PAWN, {}, "dxc8=Q", "d7c8q", 0},
    {BISHOP_AND_PAWN, {}, "d8Q+", "d7d8q", 0},
    {"4k3/8/8/8/8/8/3p4/2R4K b - - 0 1", {}, "dxc1R", "d2c1r", 0},
    // En passant, right after the double step.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"d2d4", "c7c5", "d4d5", "e7e5"}, "dxe6", "d5e6",
     makeCapture(W_PAWN, 28, 19, B_PAWN) | MOVE_EN_PASSANT},
    {"4k3/8/8/8/1p1p4/8/2P5/4K3 w - - 0 1", {"c2c4"}, "bxc3", "b4c3", 0},
    {"4k3/8/8/8/1p1p4/8/2P5/4K3 w - - 0 1", {"c2c4"}, "dxc3", "d4c3", 0},
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", {}, "exf6", "e5f6", 0x141076D2},
    // A king move takes every right its side has; a capture on a corner the
    // other side's right there.
    {CASTLING_WHITE, {}, "Kf1", "e1f1", makeMove(W_KING, SQ_E1, SQ_F1) | MOVE_W_KINGSIDE_LOST | MOVE_W_QUEENSIDE_LOST},
    {CASTLING_WHITE, {}, "Rxh8+", "h1h8", 0x4290AE00},
};

class AlgebraicReadingTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AlgebraicReadingTable, GivesTheGeneratorsWord) {
    const ReadCase& c = GetParam();
    const auto [b, expected, missing] = moveAfter(c.fen, c.before, c.uci);
    ASSERT_EQ(missing, "") << "a fixture move is not generated";
    if (c.word != 0) {
        EXPECT_EQ(expected, c.word) << std::hex << "generated 0x" << expected << ", known 0x" << c.word;
    }
    SANMoveParser parser;
    const Move m = parser.textToMove(c.text, b);
    EXPECT_EQ(m, expected) << std::hex << "read 0x" << m << " (" << uciMoveText(m) << "), expected 0x" << expected;
}

INSTANTIATE_TEST_SUITE_P(Cases, AlgebraicReadingTable, ::testing::ValuesIn(readCases));

TEST(AlgebraicReading, EnPassantCaptureTakesThePawnBesideIt) {
    auto [b, missing] = positionAfter(startPositionFen, {"d2d4", "c7c5", "d4d5", "e7e5"});
    ASSERT_EQ(missing, "") << "a fixture move is not generated";
    ASSERT_EQ(b.lastDoubleStep(), 11);  // e7
    SANMoveParser parser;
    const Move m = parser.textToMove("dxe6", b);
    EXPECT_TRUE(isEnPassant(m));
    EXPECT_EQ(moveCaptured(m), B_PAWN);
    b.doMove(m);
    EXPECT_EQ(b.pieceAt(27), EMPTY);  // e5
    EXPECT_EQ(b.pieceAt(19), W_PAWN); // e6
}

TEST(AlgebraicReading, RankNamesTheOriginWhenTheOtherPieceIsPinned) {
    // Only the named piece may legally move; the other one, which comes last
    // in generation order, is pinned. A reader that ignored the rank would
    // play the pinned piece and leave its own king in check.
    struct Case {
        const char* fen;
        const char* text;
        const char* uci;
    };
    const Case cases[] = {
        {KNIGHTS_ON_B_PINNED, "N1c3", "b1c3"},
        {KNIGHTS_ON_B_PINNED, "N1a3", "b1a3"},
        {ROOKS_ON_D_PINNED, "R1d4", "d1d4"},
        {ROOKS_ON_D_PINNED, "R1d7", "d1d7"},
    };
    SANMoveParser parser;
    for (const Case& c : cases) {
        const Board b(c.fen);
        const Move m = parser.textToMove(c.text, b);
        EXPECT_EQ(m, generatedMove(b, c.uci)) << c.text << " read as " << uciMoveText(m);
        EXPECT_TRUE(isLegal(b, m)) << c.text;
    }
}

TEST(AlgebraicReading, BoardIsOnlyRead) {
    auto [b, missing] = positionAfter(KNIGHTS_ON_B_PINNED, {});
    ASSERT_EQ(missing, "") << "a fixture move is not generated";
    const Board before = b;
    SANMoveParser parser;
    for (const char* text : {"N1c3", "Nc3", "Kb4", "O-O", "Nb1c3+", "", "N"}) {
        parser.textToMove(text, b);
        expectSameBoard(b, before);
    }
}

TEST(AlgebraicReading, EmptyAndShapelessTextsMatchNoGeneratedMove) {
    // No target square at all, or a letter and digit that name none: in
    // positions where nothing can reach h8, the square such texts fall back to.
    const char* const texts[] = {"", "N", "Nf", "e", "exd", "x", "+", "Q", "Kx", "Ni3", "Nz9", "N9", "3", "P", "0-0"};
    SANMoveParser parser;
    for (const char* fen : {startPositionFen, CASTLING_WHITE, KNIGHTS_ON_B, PROMOTION}) {
        const Board b(fen);
        for (const char* text : texts) {
            const Move m = parser.textToMove(text, b);
            EXPECT_FALSE(isGenerated(b, m)) << '"' << text << "\" on " << fen << " read as " << uciMoveText(m);
        }
    }
    EXPECT_EQ(parser.textToMove("", Board(startPositionFen)), NO_MOVE);
}

TEST(AlgebraicReading, TextsWithoutATargetSquareMatchNoGeneratedMoveWhereH8IsReachable) {
    // A knight on g6, a queen on a1 and a rook on h2 can all reach h8, the
    // square a text without a target falls back to. None of these texts
    // names h8, so none may come back as a move the front end would accept.
    const char* const fen = "4k3/8/6N1/8/8/8/7R/Q3K3 w - - 0 1";
    const char* const texts[] = {"N", "Nf", "Nxf", "Q", "Qa", "R", "Rh", "Nz3", "Ni3", "N9", "Qh9"};
    SANMoveParser parser;
    const Board b(fen);
    for (const char* text : texts) {
        const Move m = parser.textToMove(text, b);
        EXPECT_FALSE(isGenerated(b, m)) << '"' << text << "\" read as the generated move " << uciMoveText(m);
    }
}

TEST(AlgebraicReading, TextsNamingAnImpossibleMoveMatchNoGeneratedMove) {
    // Well-formed texts for moves that cannot be made here: no piece of the
    // kind reaches the target (while a rook on h8, the square an unresolved
    // origin falls back to, does), or the file or rank given names none of
    // the pieces that do. Each must not come back as some other piece's move.
    struct Case {
        const char* fen;
        const char* text;
    };
    const Case cases[] = {
        {"7R/4k3/8/8/8/8/8/4K3 w - - 0 1", "Nh7"},
        {"7R/4k3/8/8/8/8/8/4K3 w - - 0 1", "Bg8"},
        {"7R/4k3/8/8/8/8/8/4K3 w - - 0 1", "Qh1"},
        {"4k3/8/8/1p6/P1P5/8/8/4K3 w - - 0 1", "dxb5"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Ndd2"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "N3d2"},
        {KNIGHTS_ON_B, "N4c3"},
        {KNIGHTS_ON_B, "Ndc3"},
    };
    SANMoveParser parser;
    for (const Case& c : cases) {
        const Board b(c.fen);
        const Move m = parser.textToMove(c.text, b);
        EXPECT_FALSE(isGenerated(b, m)) << '"' << c.text << "\" on " << c.fen << " read as the generated move "
                                        << uciMoveText(m);
    }
}

TEST(AlgebraicReading, ReadsOnlyTheCharactersItIsGiven) {
    // Each text in a buffer of exactly its length, no terminating zero, so
    // that the sanitizers catch a read past its end; cut texts lose what was
    // cut off.
    SANMoveParser parser;
    const Board knights(KNIGHTS_ON_B);
    const Board promotion(PROMOTION);
    for (const Board* b : {&knights, &promotion}) {
        for (const char* text : {"", "N", "N1", "N1c", "N1c3", "Nb1c3+", "O", "O-O", "O-O-O", "e", "e8", "e8=", "e8=Q",
                                 "exd", "1", "Q"}) {
            const std::size_t n = std::strlen(text);
            std::unique_ptr<char[]> exact(new char[n == 0 ? 1 : n]);
            std::memcpy(exact.get(), text, n);
            parser.textToMove(std::string_view(exact.get(), n), *b);
        }
    }
    EXPECT_EQ(parser.textToMove(std::string_view("e8Q", 2), promotion) & MOVE_PROMOTION, 0u);
    EXPECT_NE(parser.textToMove(std::string_view("N5c3", 3), knights), generatedMove(knights, "b5c3"));
}

struct WriteCase {
    const char* fen;
    std::initializer_list<const char*> before;
    const char* uci;
    const char* text;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.uci << " on " << c.fen; }

const WriteCase writeCases[] = {
    {startPositionFen, {}, "e2e4", "e4"},
    {startPositionFen, {}, "g1f3", "Nf3"},
    {startPositionFen, {"e2e4", "d7d5"}, "e4d5", "exd5"},
    {"4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d7d5"}, "e5d6", "exd6"},
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", {}, "a1d1", "Rad1"},
    {"4k3/8/8/R7/8/8/8/R3K3 w Q - 0 1", {}, "a1a3", "Ra1a3"},
    {"4k3/8/8/R7/8/8/8/R3K3 w Q - 0 1", {}, "a5a3", "Ra5a3"},
    {"rn2k3/8/5n2/8/8/8/8/4K3 b - - 0 1", {}, "b8d7", "Nbd7"},
    // Never the rank alone: the whole square instead.
    {KNIGHTS_ON_B, {}, "b1c3", "Nb1c3"},
    {KNIGHTS_ON_B, {}, "b5c3", "Nb5c3"},
    {ROOKS_ON_D, {}, "d8d7", "Rd8d7"},
    {QUEENS_ON_H_TAKE, {}, "h4e1", "Qh4xe1+"},
    // Promotions: upper-case letter, no "=".
    {PROMOTION, {}, "e7e8q", "e8Q+"},
    {PROMOTION, {}, "e7e8n", "e8N"},
    {BISHOP_AND_PAWN, {}, "d7c8n", "dxc8N"},
    {BISHOP_AND_PAWN, {}, "d7c8q", "dxc8Q+"},
    // Castling, and its check mark.
    {CASTLING_WHITE, {}, "e1g1", "O-O"},
    {CASTLING_WHITE, {}, "e1c1", "O-O-O"},
    {CASTLING_BLACK, {}, "e8c8", "O-O-O"},
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", {}, "e1g1", "O-O+"},
    {"4k3/8/8/8/8/8/8/R3K3 b Q - 0 1", {}, "e8d7", "Kd7"},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", {}, "e1c1", "O-O-O+"},
    {"4k3/8/5r2/8/4N3/8/8/4K3 w - - 0 1", {}, "e4f6", "Nxf6+"},
    // A discovered check is a check too; a mate has no mark of its own.
    {"4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", {}, "e4c5", "Nc5+"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {}, "a1a8", "Ra8+"},
    // A second knight that is pinned still makes the move ambiguous.
    {KNIGHTS_ON_B_PINNED, {}, "b1c3", "Nb1c3"},
    {"4k3/8/8/4b3/8/2N3N1/8/K7 w - - 0 1", {}, "g3e4", "Nge4"},
    {"4k3/8/8/2N1b3/8/2N5/8/K7 w - - 0 1", {}, "c5e4", "Nc5e4"},
};

class AlgebraicWritingTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AlgebraicWritingTable, WritesTextAndLeavesTheBoardAsItWas) {
    const WriteCase& c = GetParam();
    auto [b, m, missing] = moveAfter(c.fen, c.before, c.uci);
    ASSERT_EQ(missing, "") << "a fixture move is not generated";
    const Board before = b;
    SANMoveParser parser;
    EXPECT_EQ(parser.moveToText(m, b), c.text);
    expectSameBoard(b, before);
    EXPECT_EQ(parser.textToMove(c.text, b), m) << "the written text does not read back";
}

INSTANTIATE_TEST_SUITE_P(Cases, AlgebraicWritingTable, ::testing::ValuesIn(writeCases));

}  // namespace
