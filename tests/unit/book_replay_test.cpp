#include <gtest/gtest.h>

#include <string>

#include "notation/book_lines.h"
#include "notation/san_move_parser.h"
#include "tests/support/test_generator.h"
#include "tests/support/test_moves.h"

namespace {

// An origin rank used alone to tell two pieces apart ("N5c3"): the engine
// reads it but always writes the whole origin square instead ("Nb5c3").
bool hasRankOnlyDisambiguation(const std::string& san) {
    return san.size() >= 4 && san[0] >= 'A' && san[0] <= 'Z' && san[1] >= '1' && san[1] <= '8';
}

// Every move of every line, read by the engine's own algebraic reader, is a
// legal move of the position the line has reached, and the engine writes it
// back exactly as the line does.
void replayAll(const char* const* lines, int count) {
    SANMoveParser san;
    int rankOnly = 0;
    for (int i = 0; i < count; ++i) {
        Board board(startPositionFen);
        const std::string line = lines[i];
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos) end = line.size();
            const std::string text = line.substr(start, end - start);
            start = end + 1;

            const Move m = san.textToMove(text, board);
            ASSERT_TRUE(test_support::isGenerated(board, m)) << line << ": " << text;

            const std::string written = san.moveToText(m, board);
            if (hasRankOnlyDisambiguation(text)) {
                ++rankOnly;
                const std::string whole = std::string(1, text[0]) + squareNames[moveFrom(m)] + text.substr(2);
                EXPECT_EQ(written, whole) << line << ": " << text;
                EXPECT_EQ(text[1], squareNames[moveFrom(m)][1]) << line << ": " << text;
            } else {
                EXPECT_EQ(written, text) << line;
            }
            board.doMove(m);
            ASSERT_TRUE(test_support::generator().isLegalPosition(board)) << line << ": " << text;
        }
    }
    EXPECT_GT(rankOnly, 0);
}

TEST(BookReplay, WhiteLinesAreLegalAndWrittenAsTheEngineWritesThem) { replayAll(WHITE_LINES, WHITE_LINE_COUNT); }
TEST(BookReplay, BlackLinesAreLegalAndWrittenAsTheEngineWritesThem) { replayAll(BLACK_LINES, BLACK_LINE_COUNT); }

}  // namespace
