// The opening book's two line tables: their sizes, order, weighting, telling
// rows and the shape of every move, checked against the compiled arrays.

#include "notation/book_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks both book tables through the same loops by pairing each compiled array with its length
// and a name for failure traces. Rows are copied into strings, then counted whole as map keys or
// split by movesOf, whose moves go on to shapeOf for classification. Row text is compared byte for
// byte, trailing blank included, and repeated rows are kept because their number is the weight
// under test. The tests share nothing but these constants, so they can run in any order.
struct Table {
    const char* name;
    const char* const* lines;
    int count;
};

const Table kWhite{"WHITE_LINES", WHITE_LINES, WHITE_LINE_COUNT};
const Table kBlack{"BLACK_LINES", BLACK_LINES, BLACK_LINE_COUNT};

// The trailing blank belongs to the key: without it the exact-text look-ups with at() would find
// no entry and throw.
const std::string kRuyLopez = "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O ";

std::vector<std::string> entries(const Table& t) {
    return std::vector<std::string>(t.lines, t.lines + t.count);
}

// Keys are whole rows, so size() gives the distinct rows, while the mapped counts add up to
// t.count.
std::map<std::string, int> multiplicities(const Table& t) {
    std::map<std::string, int> m;
    for (int i = 0; i < t.count; ++i) ++m[t.lines[i]];
    return m;
}

// The moves of an entry, split at single blanks; a trailing blank ends the
// last move and is not a move of its own.
std::vector<std::string> movesOf(const std::string& line) {
    std::vector<std::string> moves;
    std::string move;
    for (char c : line) {
        if (c == ' ') {
            // A leading or doubled blank would push an empty move here, which shapeOf calls
            // Malformed. "e4 e5 " gives two moves, not three.
            moves.push_back(move);
            move.clear();
        } else {
            move += c;
        }
    }
    // Keeps the last move of a row that ends without a blank.
    if (!move.empty()) moves.push_back(move);
    return moves;
}

bool isFile(char c) { return c >= 'a' && c <= 'h'; }
bool isRank(char c) { return c >= '1' && c <= '8'; }
// strchr also finds the terminating zero of its string, so '\0' has to be excluded separately.
bool isPiece(char c) { return std::strchr("KQRBN", c) != nullptr && c != '\0'; }

// How a move names its origin, or Malformed when it is not a move of the
// notation the tables use (no promotions, "+" for check and mate alike).
enum class Shape { Malformed, Plain, OriginFile, OriginRank, OriginSquare };

// Peels the move from both ends: check sign, target square, piece letter, capture sign. What
// remains is the origin. "Nbxd2+" becomes "Nbxd2", its head "Nbx" shrinks to "b", and the result
// is OriginFile; "N5c3" leaves "5", so OriginRank.
Shape shapeOf(std::string m) {
    // Just one sign is dropped, so "Qe2++" still ends in '+' and fails the square test below.
    if (!m.empty() && m.back() == '+') m.pop_back();
    if (m == "O-O" || m == "O-O-O") return Shape::Plain;
    const size_t n = m.size();
    if (n < 2 || !isFile(m[n - 2]) || !isRank(m[n - 1])) return Shape::Malformed;
    std::string head = m.substr(0, n - 2);
    // Case matters: "bxc3" is a pawn capture from the b-file, "Bxc3" a bishop's.
    if (head.empty() || !isPiece(head[0])) {
        // A pawn: a push, or a capture from a neighbouring file; never onto
        // the last rank, for there are no promotions.
        if (m[n - 1] == '1' || m[n - 1] == '8') return Shape::Malformed;
        if (head.empty()) return Shape::Plain;
        // "exd5" passes because 'e' and 'd' differ by 1; "axc3" differs by 2 and is Malformed.
        const bool capture = head.size() == 2 && isFile(head[0]) && head[1] == 'x' &&
                             (head[0] - m[n - 2] == 1 || m[n - 2] - head[0] == 1);
        return capture ? Shape::Plain : Shape::Malformed;
    }
    head.erase(0, 1);
    // The 'x' must go before the origin is measured, or "Nbxd2" would leave two characters and
    // match no shape.
    if (!head.empty() && head.back() == 'x') head.pop_back();
    if (head.empty()) return Shape::Plain;
    if (head.size() == 1 && isFile(head[0])) return Shape::OriginFile;
    if (head.size() == 1 && isRank(head[0])) return Shape::OriginRank;
    if (head.size() == 2 && isFile(head[0]) && isRank(head[1])) return Shape::OriginSquare;
    return Shape::Malformed;
}

TEST(BookTables, SizesOrderAndSharing) {
    struct Expect {
        const Table* table;
        int entries;
        int distinct;
    };
    const Expect expects[] = {{&kWhite, 4890, 3868}, {&kBlack, 3221, 2672}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.table->name);
        EXPECT_EQ(e.table->count, e.entries);
        EXPECT_EQ(static_cast<int>(multiplicities(*e.table).size()), e.distinct);
        // Equal neighbours are allowed, since repeats carry the weight. strcmp puts capitals
        // before small letters, so rows opening with a knight move precede the pawn openings.
        for (int i = 1; i < e.table->count; ++i)
            ASSERT_LE(std::strcmp(e.table->lines[i - 1], e.table->lines[i]), 0) << "entry " << i;
    }
    const auto white = multiplicities(kWhite);
    const auto black = multiplicities(kBlack);
    int shared = 0;
    std::set<std::string> all;
    for (const auto& w : white) {
        shared += black.count(w.first) ? 1 : 0;
        all.insert(w.first);
    }
    for (const auto& b : black) all.insert(b.first);
    // The three figures tie together: 3868 + 2672 distinct rows, less the 303 found in both
    // tables, make 6237.
    EXPECT_EQ(shared, 303);
    EXPECT_EQ(all.size(), 6237u);
}

TEST(BookTables, FirstMovesWeightTheFirstChoice) {
    struct Expect {
        const char* move;
        int white;
        int black;
    };
    // Each column sums to its table's size, 4890 and 3221, so a changed row count must be matched
    // here as well as in SizesOrderAndSharing.
    const Expect expects[] = {
        {"e4", 2345, 1507}, {"d4", 1600, 1136}, {"c4", 547, 288}, {"Nf3", 364, 251},
        {"g3", 22, 18},     {"b3", 7, 4},       {"f4", 3, 12},    {"Nc3", 1, 1},
        {"a3", 1, 1},       {"b4", 0, 1},       {"e3", 0, 1},     {"h3", 0, 1},
    };
    std::map<std::string, int> white, black;
    for (const std::string& line : entries(kWhite)) ++white[movesOf(line).front()];
    for (const std::string& line : entries(kBlack)) ++black[movesOf(line).front()];
    size_t whiteKinds = 0, blackKinds = 0;
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.move);
        EXPECT_EQ(white[e.move], e.white);
        EXPECT_EQ(black[e.move], e.black);
        // Counts the moves expected to occur, 9 for White's table and 12 for Black's, to compare
        // with the non-zero counts seen below.
        whiteKinds += e.white ? 1 : 0;
        blackKinds += e.black ? 1 : 0;
    }
    // No first move beyond the listed ones (the look-ups above added zeros).
    size_t whiteSeen = 0, blackSeen = 0;
    for (const auto& w : white) whiteSeen += w.second ? 1 : 0;
    for (const auto& b : black) blackSeen += b.second ? 1 : 0;
    EXPECT_EQ(whiteSeen, whiteKinds);
    EXPECT_EQ(blackSeen, blackKinds);
}

TEST(BookTables, TellingRows) {
    EXPECT_STREQ(WHITE_LINES[0], "Nc3 d5 d4 e6 Nf3 Nf6 Bg5 Bb4 e3 h6 Bf4 a6 Ne5 c5 dxc5 Bxc5 ");
    EXPECT_STREQ(WHITE_LINES[WHITE_LINE_COUNT - 1],
                 "g3 g6 Bg2 Bg7 d4 d6 e4 Nf6 Ne2 O-O O-O Nbd7 Nbc3 c6 a4 a5 ");
    EXPECT_STREQ(BLACK_LINES[0], "Nc3 c5 Nf3 Nf6 e4 d6 g3 g6 Bg2 Bg7 O-O Nc6 d3 O-O h3 Rb8 ");

    const auto white = multiplicities(kWhite);
    const auto black = multiplicities(kBlack);
    EXPECT_EQ(white.at(kRuyLopez), 133);
    EXPECT_EQ(black.at(kRuyLopez), 54);
    // The strict comparison makes this line the single heaviest row of WHITE_LINES; BLACK_LINES
    // gets no such check.
    for (const auto& w : white)
        if (w.first != kRuyLopez) {
            EXPECT_LT(w.second, 133) << w.first;
        }

    // Every entry is 16 moves, each followed by one blank, except two short
    // lines of WHITE_LINES that have no blank after their last move.
    struct Short {
        const char* line;  // nullptr: any line of that many moves
        size_t moves;
    };
    const Short shorts[] = {{"e4 e5 Nf3 Nf6 Nxe5 d6 Nf3 Nxe4 Nc3 Bf5 Qe2", 11}, {nullptr, 13}};
    std::map<size_t, int> shortSeen;
    for (const Table* t : {&kWhite, &kBlack}) {
        for (const std::string& line : entries(*t)) {
            // The parentheses make a std::string first; name + ": " alone would add two pointers
            // and not compile.
            SCOPED_TRACE(t->name + (": " + line));
            // Stops the test before front() and back(), which are undefined on an empty string.
            ASSERT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_EQ(line.find("  "), std::string::npos);
            const size_t n = movesOf(line).size();
            if (n == 16) {
                EXPECT_EQ(line.back(), ' ');
                continue;
            }
            // Compares addresses, so the loop must point at kWhite itself, not at a copy.
            EXPECT_EQ(t, &kWhite);
            EXPECT_NE(line.back(), ' ');
            bool known = false;
            for (const Short& s : shorts)
                known = known || (s.moves == n && (s.line == nullptr || line == s.line));
            EXPECT_TRUE(known);
            ++shortSeen[n];
        }
    }
    EXPECT_EQ(shortSeen[11], 1);
    EXPECT_EQ(shortSeen[13], 1);
    // The two look-ups above create keys 11 and 13 if absent, so a size of 2 means no other short
    // length turned up.
    EXPECT_EQ(shortSeen.size(), 2u);
}

TEST(BookTables, MovesAndDisambiguations) {
    struct Expect {
        const Table* table;
        int originFileMoves;   // different such moves, -1: not counted
        int originRankMoves;   // different such moves, -1: not counted
        int originRankEntries; // entries holding one
    };
    const Expect expects[] = {{&kWhite, 39, 11, 45}, {&kBlack, -1, -1, 32}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.table->name);
        size_t longestLine = 0;
        std::string longestMove;
        // Moves are stored with their check sign, so the same move with and without '+' counts as
        // two different ones.
        std::set<std::string> fileMoves, rankMoves, sixes;
        int rankEntries = 0;
        for (const std::string& line : entries(*e.table)) {
            SCOPED_TRACE(line);
            longestLine = std::max(longestLine, line.size());
            EXPECT_EQ(line.find_first_not_of("abcdefgh12345678KQRBNOx+- "), std::string::npos);
            int ranks = 0;
            for (const std::string& m : movesOf(line)) {
                const Shape s = shapeOf(m);
                EXPECT_NE(s, Shape::Malformed) << m;
                // Whole-square origins are well formed but must not occur in the tables.
                EXPECT_NE(s, Shape::OriginSquare) << m;
                if (s == Shape::OriginFile) fileMoves.insert(m);
                if (s == Shape::OriginRank) {
                    rankMoves.insert(m);
                    ++ranks;
                }
                // Strictly longer, so the first of several equally long moves is kept; the set of
                // six-character moves shows there is no rival.
                if (m.size() > longestMove.size()) longestMove = m;
                if (m.size() == 6) sixes.insert(m);
            }
            EXPECT_LE(ranks, 1);
            // Counts rows, repeats included, which is how 11 different moves can give 45 entries
            // in WHITE_LINES.
            rankEntries += ranks ? 1 : 0;
        }
        // The length includes the trailing blank where the row has one.
        EXPECT_EQ(longestLine, 70u);
        EXPECT_EQ(longestMove, "O-O-O+");
        EXPECT_EQ(sixes, std::set<std::string>{"O-O-O+"});
        if (e.originFileMoves >= 0) {
            EXPECT_EQ(static_cast<int>(fileMoves.size()), e.originFileMoves);
        }
        if (e.originRankMoves >= 0) {
            EXPECT_EQ(static_cast<int>(rankMoves.size()), e.originRankMoves);
        }
        EXPECT_EQ(rankEntries, e.originRankEntries);
    }
}

}  // namespace
