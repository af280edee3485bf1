#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "notation/book_lines.h"
#include "notation/can_move_parser.h"
#include "notation/opening_book.h"
#include "tests/support/quiet_reports.h"
#include "tests/support/test_moves.h"
#include "tests/support/test_random.h"

namespace {

class OpeningBookTest : public testing::Test {
protected:
    OpeningBookTest() : book(std::make_unique<OpeningBook>(&reports)) {}
    // Records moves given in coordinate form, as the engine reports them.
    void record(std::initializer_list<const char*> moves) {
        CANMoveParser can;
        for (const char* text : moves) book->recordMove(can.textToMove(text, *book->bookBoard));
    }
    // What the book printed itself is `printed`; its reports are in `reports`.
    bool probe(std::string& printed) {
        testing::internal::CaptureStdout();
        const bool found = book->probe();
        printed = testing::internal::GetCapturedStdout();
        return found;
    }
    static int entriesBeginning(const char* const* lines, int count, const std::string& prefix) {
        int n = 0;
        for (int i = 0; i < count; ++i) n += std::strncmp(lines[i], prefix.c_str(), prefix.size()) == 0;
        return n;
    }

    test_support::RecordedReports reports;
    std::unique_ptr<OpeningBook> book;
};

TEST_F(OpeningBookTest, FreshBookOffersAWhiteFirstMove) {
    std::string printed;
    ASSERT_TRUE(probe(printed));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(book->candidateCount, WHITE_LINE_COUNT);
    const std::string first = book->nextMoveText;
    EXPECT_GT(entriesBeginning(WHITE_LINES, WHITE_LINE_COUNT, first + " "), 0) << first;
    // The offered move is a move of the start position.
    const Move m = book->bookMove();
    EXPECT_EQ(movePiece(m) != EMPTY, true);
}

TEST_F(OpeningBookTest, FollowsTheGameInTheTableOfTheSideToMove) {
    record({"e2e4"});
    std::string printed;
    ASSERT_TRUE(probe(printed));
    EXPECT_EQ(book->candidateCount, 1507);  // Black's lines beginning with e4
    EXPECT_STREQ(book->gameText, "e4");

    record({"e7e5"});
    ASSERT_TRUE(probe(printed));
    EXPECT_EQ(book->candidateCount, entriesBeginning(WHITE_LINES, WHITE_LINE_COUNT, "e4 e5 "));
    for (int i = 0; i < book->candidateCount; ++i)
        EXPECT_EQ(std::strncmp(WHITE_LINES[book->candidates[i]], "e4 e5 ", 6), 0);
    const std::string line = WHITE_LINES[book->candidates[0]];
    EXPECT_GT(std::strlen(book->nextMoveText), 0u);
}

TEST_F(OpeningBookTest, OutOfBookPrintsTheSeparatorOnlyForWhite) {
    record({"a2a4"});
    std::string printed;
    EXPECT_FALSE(probe(printed));
    EXPECT_EQ(printed, "");
    record({"a7a5"});
    EXPECT_FALSE(probe(printed));
    EXPECT_EQ(printed, "--------------------\n");
    EXPECT_EQ(book->candidateCount, 0);
}

TEST_F(OpeningBookTest, DeclinesAfterFourteenMovesEvenInALine) {
    // The most popular line, played move by move as the book offers it.
    record({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7", "f1e1", "b7b5",
            "a4b3"});
    std::string printed;
    ASSERT_TRUE(probe(printed));  // Black still has book moves here (d6, O-O)
    book->recordMove(book->bookMove());
    EXPECT_EQ(book->recordedMoves, 14);
    EXPECT_FALSE(probe(printed));
    EXPECT_EQ(printed, "");
}

TEST_F(OpeningBookTest, ReportsTheChosenLineWrittenOnTheBoardsOfTheLine) {
    std::string printed;
    ASSERT_TRUE(probe(printed));
    EXPECT_EQ(printed, "");
    ASSERT_EQ(reports.bookLines.size(), 1u);
    record({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1"});
    ASSERT_TRUE(probe(printed));
    EXPECT_EQ(printed, "");
    ASSERT_EQ(reports.bookLines.size(), 2u);
    // The whole line, each move written with the reporter's moveText on the
    // position before it: castling is known as such.
    const std::string& line = reports.bookLines.back();
    EXPECT_EQ(line.rfind("e2-e4 e7-e5 g1-f3 b8-c6 f1-b5 a7-a6 b5-a4 g8-f6 O-O ", 0), 0u) << line;
    EXPECT_EQ(line.back(), ' ');
}

TEST_F(OpeningBookTest, ResetGivesTheStateOfANewBook) {
    record({"d2d4", "d7d5", "c2c4"});
    book->reset();
    EXPECT_EQ(book->recordedMoves, 0);
    EXPECT_STREQ(book->gameText, "");
    EXPECT_STREQ(book->nextMoveText, "");
    EXPECT_TRUE(*book->bookBoard == Board(startPositionFen));
    std::string printed;
    EXPECT_TRUE(probe(printed));
    EXPECT_EQ(book->candidateCount, WHITE_LINE_COUNT);
}

TEST_F(OpeningBookTest, LongGamesDoNotOverflowTheGameText) {
    // A thousand random plies: the text stops growing after fourteen moves,
    // while the book's board keeps following the game.
    test_support::TestRandom random(5);
    Board game(startPositionFen);
    for (int ply = 0; ply < 1000; ++ply) {
        const std::vector<Move> legal = test_support::legalMoves(game);
        if (legal.empty()) {
            game = Board(startPositionFen);
            book->reset();
            continue;
        }
        const Move m = legal[random.below(legal.size())];
        book->recordMove(m);
        game.doMove(m);
        ASSERT_TRUE(*book->bookBoard == game);
        ASSERT_LT(std::strlen(book->gameText), sizeof book->gameText);
    }
}

}  // namespace
