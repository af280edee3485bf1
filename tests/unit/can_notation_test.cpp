// Coordinate notation: reading "e2e4"-style text into the generator's exact
// move word, and writing "e2-e4" / "e4xd5" / "O-O" text.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "board/board.h"
#include "movegen/move_generator.h"
#include "notation/can_move_parser.h"
#include "tests/support/board_check.h"
#include "tests/support/test_moves.h"

namespace {

using test_support::moveAfter;
using test_support::isGenerated;
using test_support::positionAfter;

const char* const CASTLING_WHITE = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char* const CASTLING_BLACK = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
const char* const PROMOTION = "k7/4P3/8/8/8/8/8/7K w - - 0 1";

struct ReadCase {
    const char* fen;
    std::initializer_list<const char*> before;
    const char* text;
    Move word;
};

// Every text here names a move the generator makes; the word read must be
// the generator's, bit for bit.
const ReadCase readCases[] = {
    {startPositionFen, {}, "e2e4", 0x10000CE3},
    {startPositionFen, {}, "g1f3", makeMove(W_KNIGHT, 57, 42)},
    {startPositionFen, {"e2e4"}, "e7e5", 0x700002DB},
    // Castling as the king's move: the rights bits are those present.
    {CASTLING_WHITE, {}, "e1g1", 0x60C00EF9},
    {CASTLING_WHITE, {}, "e1c1", makeMove(W_KING, SQ_E1, SQ_C1) | MOVE_W_KINGSIDE_LOST | MOVE_W_QUEENSIDE_LOST},
    {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", {}, "e1g1", makeMove(W_KING, SQ_E1, SQ_G1) | MOVE_W_KINGSIDE_LOST},
    {CASTLING_BLACK, {}, "e8c8", 0xC30000C5},
    {CASTLING_BLACK, {}, "e8g8", makeMove(B_KING, SQ_E8, SQ_G8) | MOVE_B_KINGSIDE_LOST | MOVE_B_QUEENSIDE_LOST},
    // A king whose side has no rights left marks none.
    {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", {}, "e1f1", makeMove(W_KING, SQ_E1, SQ_F1)},
    // A rook leaving its corner, and a rook capturing on the other corner.
    {CASTLING_WHITE, {}, "a1a5", makeMove(W_ROOK, SQ_A1, 31) | MOVE_W_QUEENSIDE_LOST},
    {CASTLING_WHITE, {}, "h1h8", 0x4290AE00},
    {CASTLING_BLACK, {}, "a8a1",
     makeCapture(B_ROOK, SQ_A8, SQ_A1, W_ROOK) | MOVE_B_QUEENSIDE_LOST | MOVE_W_QUEENSIDE_LOST},
    // A king capturing on the corner takes that right once.
    {"4k2r/6K1/8/8/8/8/8/8 w k - 0 1", {}, "g7h8", makeCapture(W_KING, 9, SQ_H8, B_ROOK) | MOVE_B_KINGSIDE_LOST},
    // Promotions, one letter per kind, and a promoting capture of a corner rook.
    {PROMOTION, {}, "e7e8q", withPromoted(makeMove(W_PAWN, 11, SQ_E8) | MOVE_PROMOTION, W_QUEEN)},
    {PROMOTION, {}, "e7e8r", withPromoted(makeMove(W_PAWN, 11, SQ_E8) | MOVE_PROMOTION, W_ROOK)},
    {PROMOTION, {}, "e7e8b", withPromoted(makeMove(W_PAWN, 11, SQ_E8) | MOVE_PROMOTION, W_BISHOP)},
    {PROMOTION, {}, "e7e8n", withPromoted(makeMove(W_PAWN, 11, SQ_E8) | MOVE_PROMOTION, W_KNIGHT)},
    {"r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1", {}, "b7a8q", 0x1135A387},
    {"4k3/8/8/8/8/8/3p4/4K3 b - - 0 1", {}, "d2d1n", withPromoted(makeMove(B_PAWN, 52, SQ_D1) | MOVE_PROMOTION, B_KNIGHT)},
    // En passant, right after the double step, for both colours.
    {"4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d7d5"}, "e5d6", 0x141076D4},
    {"4k3/8/8/8/1p6/8/2P5/4K3 w - - 0 1", {"c2c4"}, "b4c3",
     makeCapture(B_PAWN, 38, 45, W_PAWN) | MOVE_EN_PASSANT},
    // En passant in a position set up from a FEN that names the square passed.
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", {}, "e5f6", 0x141076D2},
    {"4k3/8/8/8/1pP5/8/8/4K3 b - c3 0 1", {}, "b4c3", makeCapture(B_PAWN, 38, 45, W_PAWN) | MOVE_EN_PASSANT},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << "\" on " << c.fen; }

class CoordinateReadingTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CoordinateReadingTable, GivesTheGeneratorsWord) {
    const ReadCase& c = GetParam();
    const auto [b, missing] = positionAfter(c.fen, c.before);
    ASSERT_EQ(missing, "") << "a fixture move is not generated";
    CANMoveParser parser;
    const Move m = parser.textToMove(c.text, b);
    EXPECT_EQ(m, c.word) << std::hex << "read 0x" << m << ", expected 0x" << c.word;
    EXPECT_TRUE(isGenerated(b, m)) << "the word read is not one the generator makes";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoordinateReadingTable, ::testing::ValuesIn(readCases));

TEST(CoordinateReading, WrongPromotionLettersMatchNoGeneratedMove) {
    // Upper case and a missing letter are read, but what they give is not a
    // move the generator makes, so the front end refuses it.
    const Board b(PROMOTION);
    CANMoveParser parser;

    const Move upper = parser.textToMove("e7e8Q", b);
    EXPECT_TRUE(isPromotion(upper));
    EXPECT_EQ(movePromoted(upper), EMPTY);
    EXPECT_FALSE(isGenerated(b, upper));

    const Move bare = parser.textToMove("e7e8", b);
    EXPECT_FALSE(isPromotion(bare));
    EXPECT_FALSE(isGenerated(b, bare));

    // A promotion letter after a move that is no promotion.
    const Board start(startPositionFen);
    EXPECT_FALSE(isGenerated(start, parser.textToMove("e2e4q", start)));
    EXPECT_FALSE(isGenerated(start, parser.textToMove("g1f3q", start)));
}

TEST(CoordinateReading, TextsThatNameNoTwoSquaresGiveNoMove) {
    const char* const texts[] = {
        "",      "e",     "e2",    "e2e",    // too short
        "E2E4",  "e2E4",  "E2e4",            // upper case
        "O-O",   "O-O-O", "0-0",             // castling as algebraic text
        "i2i4",  "e9e4",  "e0e1",  "a1a9",   // off the board
        "e2-e4", "e2xd3", " e2e4",           // separators and blanks
    };
    CANMoveParser parser;
    for (const char* fen : {startPositionFen, CASTLING_WHITE, CASTLING_BLACK})
        for (const char* text : texts) EXPECT_EQ(parser.textToMove(text, Board(fen)), NO_MOVE) << '"' << text << '"';
}

TEST(CoordinateReading, SquareNamesThatMatchNoMoveAreRefused) {
    // Two real squares, but no move of the side to move joins them.
    CANMoveParser parser;
    const Board b(startPositionFen);
    for (const char* text : {"e2e5", "e7e5", "e1e2", "a1a3", "d4d5", "e2e2"})
        EXPECT_FALSE(isGenerated(b, parser.textToMove(text, b))) << text;
}

TEST(CoordinateReading, ReadsOnlyTheCharactersItIsGiven) {
    // Each text sits in a buffer of exactly its own length, with no
    // terminating zero, so that a read past its end is caught by the
    // sanitizers; a text cut short of its promotion letter is no promotion.
    CANMoveParser parser;
    const Board b(PROMOTION);
    for (const char* text : {"", "e", "e7", "e7e", "e7e8", "e7e8q", "e7e8qq", "O-O"}) {
        const std::size_t n = std::strlen(text);
        std::unique_ptr<char[]> exact(new char[n == 0 ? 1 : n]);
        std::memcpy(exact.get(), text, n);
        const Move m = parser.textToMove(std::string_view(exact.get(), n), b);
        if (n < 4 || text[0] == 'O') {
            EXPECT_EQ(m, NO_MOVE) << text;
        }
    }
    const std::string_view cut("e7e8q", 4);
    EXPECT_FALSE(isPromotion(parser.textToMove(cut, b)));
}

struct WriteCase {
    const char* fen;
    std::initializer_list<const char*> before;
    const char* uci;
    const char* text;
};

const WriteCase writeCases[] = {
    {startPositionFen, {}, "e2e4", "e2-e4"},
    {startPositionFen, {"e2e4", "d7d5"}, "e4d5", "e4xd5"},
    {"4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d7d5"}, "e5d6", "e5xd6"},
    {CASTLING_WHITE, {}, "e1g1", "O-O"},
    {CASTLING_WHITE, {}, "e1c1", "O-O-O"},
    {CASTLING_BLACK, {}, "e8g8", "O-O"},
    {CASTLING_BLACK, {}, "e8c8", "O-O-O"},
    {CASTLING_WHITE, {}, "e1f1", "e1-f1"},
    {CASTLING_WHITE, {}, "h1h8", "h1xh8"},
    {PROMOTION, {}, "e7e8q", "e7-e8q"},
    {PROMOTION, {}, "e7e8n", "e7-e8n"},
    {"2b4k/3P4/8/8/8/8/8/4K3 w - - 0 1", {}, "d7c8n", "d7xc8n"},
    {"4k3/8/8/8/8/8/3p4/2R4K b - - 0 1", {}, "d2d1r", "d2-d1r"},
    {"4k3/8/8/8/8/8/3p4/2R4K b - - 0 1", {}, "d2c1q", "d2xc1q"},
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.uci << " on " << c.fen; }

class CoordinateWritingTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CoordinateWritingTable, WritesSeparatedText) {
    const WriteCase& c = GetParam();
    auto [b, m, missing] = moveAfter(c.fen, c.before, c.uci);
    ASSERT_EQ(missing, "") << "a fixture move is not generated";
    const Board before = b;
    CANMoveParser parser;
    EXPECT_EQ(parser.moveToText(m, b), c.text);
    EXPECT_EQ(board_check::differenceFault(before, b), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CoordinateWritingTable, ::testing::ValuesIn(writeCases));

TEST(CoordinateWriting, PlainFormForInterfaces) {
    // The form UCI interfaces send and expect: no separator, castling as the
    // king's move, a lower-case promotion letter.
    EXPECT_EQ(uciMoveText(0x10000CE3), "e2e4");
    EXPECT_EQ(uciMoveText(0x60C00EF9), "e1g1");
    EXPECT_EQ(uciMoveText(0x4290AE00), "h1h8");
    EXPECT_EQ(uciMoveText(0x1135A387), "b7a8q");
    EXPECT_EQ(uciMoveText(0xC30000C5), "e8c8");
    EXPECT_EQ(uciMoveText(0x141076D4), "e5d6");
}

}  // namespace
