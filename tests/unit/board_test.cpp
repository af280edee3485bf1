// The board's layout: square numbering, the bit tables and their scan, the
// start position, the rotated boards, equality, copies and the primitives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "board/bit_tables.h"
#include "board/board.h"
#include "board/make_move.h"
#include "board/square.h"
#include "tests/support/board_check.h"
#include "tests/support/test_random.h"

namespace {

using board_check::differenceFault;
using board_check::gamePositionFault;
using board_check::hexText;
using test_support::TestRandom;

// The scan as the bit tables describe it: four 16-bit chunks from the top,
// each resolved through leadingZeros16.
int chunkTableHighestBit(Bitboard word) {
    // Serves as the second, independent answer in the HighestBit tests. A chunk is looked at only
    // once the chunks above it are zero, so the first non-zero one decides. Bit 48 alone gives the
    // chunk value 1, whose table entry is 15, and 63 - 15 = 48.
    const std::uint8_t* lz = BitTables::instance().leadingZeros16;
    if (word >> 48) return 63 - lz[word >> 48];
    if ((word >> 32) & 0xffff) return 47 - lz[(word >> 32) & 0xffff];
    if ((word >> 16) & 0xffff) return 31 - lz[(word >> 16) & 0xffff];
    // For a zero word the table gives 16 and 15 - 16 is -1; the cast turns that into 255, the
    // value the edge table below expects from highestBit(0). Without the cast the two scans would
    // disagree on an empty word.
    return static_cast<std::uint8_t>(15 - lz[word & 0xffff]);
}

// Reads exactly two characters and checks nothing itself. A name off the board comes back as -1,
// which must not be used as a shift count or an index.
Square sq(const char* name) { return squareFromName(name[0], name[1]); }

}  // namespace

TEST(SquareNumbering, NamesFollowTheNumberingFromH8) {
    for (Square s = 0; s < 64; ++s) {
        // Files run backwards within a rank and ranks run from 8 down to 1. Square 59 has 59 % 8 =
        // 3 and 59 / 8 = 7, so file 4 and rank 0, which is e1.
        const int f = 7 - s % 8, r = 7 - s / 8;
        const char expected[3] = {static_cast<char>('a' + f), static_cast<char>('1' + r), 0};
        EXPECT_STREQ(squareNames[s], expected) << "square " << s;
        EXPECT_EQ(squareFromName(expected[0], expected[1]), s);
        EXPECT_EQ(fileOf(s), f);
        EXPECT_EQ(rankOf(s), r);
    }
    EXPECT_EQ(sq("h8"), 0);
    EXPECT_EQ(sq("a8"), 7);
    EXPECT_EQ(sq("h1"), 56);
    EXPECT_EQ(sq("e1"), 59);
    EXPECT_EQ(sq("a1"), 63);
    EXPECT_EQ(squareFromName('i', '1'), -1);
    EXPECT_EQ(squareFromName('a', '9'), -1);
    EXPECT_EQ(squareFromName('a', '0'), -1);
}

// Fixed numbers worked out apart from the formulas of the next test. For e4, file 4 and rank 3
// counted from 0, the file layout gives 8 * 4 + (7 - 3) = 36.
TEST(RotatedIndexTables, ExampleSquares) {
    struct Row {
        const char* square;
        int rl90, a8h1, a1h8;
    };
    const Row rows[] = {
        {"h8", 56, 15, 56},
        {"a1", 7, 56, 63},
        {"e1", 39, 28, 27},
        {"e4", 36, 4, 3},
    };
    for (const Row& row : rows) {
        const Square s = sq(row.square);
        EXPECT_EQ(rl90Index[s], row.rl90) << row.square;
        EXPECT_EQ(a8h1Index[s], row.a8h1) << row.square;
        EXPECT_EQ(a1h8Index[s], row.a1h8) << row.square;
    }
}

// Each rotated layout is a permutation of the 64 bits, and every line of it
// lies in consecutive bits: a file in one byte (rank 8 lowest), a diagonal in
// a8h1Length / a1h8Length bits from a8h1Shift / a1h8Shift, growing towards
// the h-file for a8-h1 diagonals and towards the a-file for a1-h8 ones.
TEST(RotatedIndexTables, EveryLineLiesInConsecutiveBits) {
    std::set<int> rl90, a8h1, a1h8;
    for (Square s = 0; s < 64; ++s) {
        rl90.insert(rl90Index[s]);
        a8h1.insert(a8h1Index[s]);
        a1h8.insert(a1h8Index[s]);
    }
    // Sixty-four different values with 63 as the largest fill 0 to 63 without a gap, given that
    // none is negative. Two squares sharing a bit would make the set smaller, and an occupied
    // square could then hide an empty one.
    EXPECT_EQ(rl90.size(), 64u);
    EXPECT_EQ(a8h1.size(), 64u);
    EXPECT_EQ(a1h8.size(), 64u);
    EXPECT_EQ(*rl90.rbegin(), 63);
    EXPECT_EQ(*a8h1.rbegin(), 63);
    EXPECT_EQ(*a1h8.rbegin(), 63);

    for (Square s = 0; s < 64; ++s) {
        const int f = fileOf(s), r = rankOf(s);
        EXPECT_EQ(rl90Index[s], 8 * f + (7 - r)) << squareNames[s];

        // The f + r diagonal, from its a-file or rank-1 end towards h.
        const int sum = f + r;
        // The length is 8 less the distance of the sum from 7, the sum of the long a8-h1 diagonal.
        // For e1 the sum is 4, so the diagonal a5-e1 has 8 - 3 = 5 squares.
        const int len1 = 8 - (sum > 7 ? sum - 7 : 7 - sum);
        EXPECT_EQ(a8h1Length[s], len1) << squareNames[s];
        // Beyond the long diagonal the lowest file is no longer the a-file. For g5 the sum is 6 +
        // 4 = 10, so the line starts at file 3 on d8, and g5 sits 3 bits above the shift.
        const int firstFile1 = sum > 7 ? sum - 7 : 0;
        EXPECT_EQ(a8h1Index[s], a8h1Shift[s] + (f - firstFile1)) << squareNames[s];
        // The whole line has to fit in the word, or a look-up that shifts and masks would lose its
        // upper squares.
        EXPECT_LE(a8h1Shift[s] + len1, 64) << squareNames[s];

        // The f - r diagonal, from its h-side end towards a.
        const int diff = f - r;
        const int len2 = 8 - (diff > 0 ? diff : -diff);
        EXPECT_EQ(a1h8Length[s], len2) << squareNames[s];
        // The end nearest the h-file is on that file when the difference is zero or more,
        // otherwise on rank 8. For b4 the difference is 1 - 3 = -2, so the line ends at file 5 on
        // f8, and b4 lies 5 - 1 = 4 bits above the shift.
        const int lastFile2 = diff > 0 ? 7 : 7 + diff;
        EXPECT_EQ(a1h8Index[s], a1h8Shift[s] + (lastFile2 - f)) << squareNames[s];
        EXPECT_LE(a1h8Shift[s] + len2, 64) << squareNames[s];
    }
    // The bound includes 8 because a full-length line needs all eight bits: entry 8 is 255, and
    // entry 0 is an empty mask.
    for (int n = 0; n <= 8; ++n) EXPECT_EQ(lowBitsMask[n], (Bitboard{1} << n) - 1);
}

TEST(BitTables, OneSharedObjectWithSquareMasks) {
    const BitTables& t = BitTables::instance();
    EXPECT_EQ(&t, &BitTables::instance());
    for (Square s = 0; s < 64; ++s) EXPECT_EQ(t.squareMask[s], Bitboard{1} << s);
    Board b(startPositionFen);
    EXPECT_EQ(b.masks, t.squareMask);
}

TEST(BitTables, LeadingZeros16) {
    const std::uint8_t* lz = BitTables::instance().leadingZeros16;
    EXPECT_EQ(lz[0], 16);
    EXPECT_EQ(lz[1], 15);
    EXPECT_EQ(lz[2], 14);
    EXPECT_EQ(lz[3], 14);
    EXPECT_EQ(lz[0x7fff], 1);
    EXPECT_EQ(lz[0x8000], 0);
    EXPECT_EQ(lz[0xffff], 0);
    // Every entry: x has its highest set bit at 15 - lz[x].
    for (unsigned x = 1; x < 65536; ++x) {
        // The shift leaves exactly 1 only when top is the highest set bit: too small a value
        // leaves more, too large a one leaves 0. Zero is left out of the loop since its entry, 16,
        // would make top negative.
        const int top = 15 - lz[x];
        ASSERT_TRUE(top >= 0 && (x >> top) == 1u) << "x = " << x << ", table " << int(lz[x]);
    }
}

// The words sit on the edges of the 16-bit chunks, such as bits 15 and 16 or 47 and 48, where a
// wrong chunk test or offset shows first. Rows with a second, lower bit check that the lower bit
// does not win.
TEST(HighestBit, EdgeValues) {
    struct Row {
        Bitboard word;
        int square;
    };
    const Row rows[] = {
        {0, 255},
        {1, 0},
        {Bitboard{1} << 63, 63},
        {(Bitboard{1} << 16) | (Bitboard{1} << 32), 32},
        {0xffff, 15},
        {Bitboard{1} << 15, 15},
        {Bitboard{1} << 16, 16},
        {Bitboard{1} << 31, 31},
        {Bitboard{1} << 47, 47},
        {Bitboard{1} << 48, 48},
        {~Bitboard{0}, 63},
        {0x0000800000000001ULL, 47},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(highestBit(row.word), row.square) << hexText(row.word);
        EXPECT_EQ(chunkTableHighestBit(row.word), row.square) << hexText(row.word);
    }
}

TEST(HighestBit, HardwareScanAgreesWithChunkTable) {
    // Every word with one or two bits set, then many of every density.
    for (int a = 0; a < 64; ++a)
        for (int b = 0; b <= a; ++b) {
            const Bitboard w = (Bitboard{1} << a) | (Bitboard{1} << b);
            ASSERT_EQ(highestBit(w), chunkTableHighestBit(w)) << hexText(w);
            // Agreement alone would pass if both scans made the same mistake; since b is at most
            // a, the right answer is known to be a. When b equals a the word has a single bit.
            ASSERT_EQ(highestBit(w), a);
        }
    TestRandom random(0x9E3779B97F4A7C15ULL);
    for (int i = 0; i < 200000; ++i) {
        Bitboard w = random.next();
        // Thin the word out to a random number of bits, and sometimes keep
        // only one 16-bit chunk, so that every chunk is the deciding one.
        switch (i % 4) {
            // A bit survives only if it is set in all three random words, a chance of one in
            // eight, so about 8 of the 64 bits remain.
            case 1: w &= random.next() & random.next(); break;
            // The shift is at most 63, as shifting a 64-bit word by 64 is undefined. It moves the
            // top bit down to varied places; an unthinned random word nearly always has a bit in
            // its top chunk.
            case 2: w >>= random.next() % 64; break;
            case 3: w &= Bitboard{0xffff} << (16 * (random.next() % 4)); break;
            default: break;
        }
        ASSERT_EQ(highestBit(w), chunkTableHighestBit(w)) << hexText(w);
    }
}

TEST(Board, StartPosition) {
    Board b(startPositionFen);
    // The fifteen bitboards in the order the board declares them.
    const Bitboard expected[15] = {
        0xFFFF000000000000ULL, 0xFFFFULL,                                           // occupancy
        0xC3C3C3C3C3C3C3C3ULL, 0x870F1E3C78F0E1C3ULL, 0xC3870F1E3C78F0E1ULL,      // rotated
        0x00FF000000000000ULL, 0x4200000000000000ULL, 0x2400000000000000ULL,      // white P N B
        0x8100000000000000ULL, 0x1000000000000000ULL,                             // white R Q
        0xFF00ULL, 0x42ULL, 0x24ULL, 0x81ULL, 0x10ULL,                             // black P N B R Q
    };
    // Values and fields are paired by index alone, so the list above and board_check::fields()
    // must keep the same order.
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(b.*board_check::fields()[i].field, expected[i]) << board_check::fields()[i].name;
    // None of the fifteen bitboards belongs to a king, so the two king squares are checked through
    // their accessors: bit 59 is e1 and bit 3 is e8.
    EXPECT_EQ(b.whiteKing(), 0x0800000000000000ULL);
    EXPECT_EQ(b.blackKing(), 0x08ULL);
    EXPECT_EQ(b.flags, 0x1F0);
    // A board built from a text without a double step starts with a single 0 in its history, not
    // with an empty one.
    EXPECT_EQ(b.history, std::vector<std::uint8_t>{0});
    EXPECT_EQ(b.lastDoubleStep(), 0);
    EXPECT_EQ(gamePositionFault(b), "");

    EXPECT_EQ(b.pieceAt(59), W_KING);
    EXPECT_EQ(b.pieceAt(3), B_KING);
    EXPECT_EQ(b.pieceAt(35), EMPTY);
    EXPECT_TRUE(b.isEmpty(35));
    EXPECT_FALSE(b.isEmpty(59));
    // Listed in square order, from h8 to a8, so the king on e8 comes before the queen on d8.
    // White's back rank has the same order from square 56.
    const PieceKind rank8[8] = {B_ROOK, B_KNIGHT, B_BISHOP, B_KING, B_QUEEN, B_BISHOP, B_KNIGHT, B_ROOK};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b.pieceAt(i), rank8[i]) << squareNames[i];
        EXPECT_EQ(b.pieceAt(56 + i), rank8[i] - BLACK_OFFSET) << squareNames[56 + i];
        EXPECT_EQ(b.pieceAt(8 + i), B_PAWN);
        EXPECT_EQ(b.pieceAt(48 + i), W_PAWN);
    }
}

TEST(Board, RotatedBoardsAfterE4FromFen) {
    Board b("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // Only the e-file's byte, byte 4, differs from the start position. Its 0xC3 loses bit 6 for e2
    // and gains bit 4 for e4, which gives 0x93.
    EXPECT_EQ(b.occupied_rl90, 0xC3C3C393C3C3C3C3ULL);
    EXPECT_EQ(b.occupied_a8h1, 0x870F1E3C78E0E1D3ULL);
    EXPECT_EQ(b.occupied_a1h8, 0xC3870F1E3C70F0E9ULL);
    // The text's en passant field stands for the double step e2-e4.
    EXPECT_EQ(b.history, std::vector<std::uint8_t>{51});
    EXPECT_EQ(gamePositionFault(b), "");
}

TEST(Board, PieceAtAndIsEmptyForEveryKind) {
    Board b("8/8/8/8/8/8/8/8 w - -");
    const Square squares[12] = {63, 50, 41, 36, 27, 18, 9, 0, 7, 20, 33, 46};
    for (int k = 1; k <= 12; ++k) b.addPiece(k, squares[k - 1]);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(b.pieceAt(squares[k - 1]), k) << "kind " << k;
        EXPECT_FALSE(b.isEmpty(squares[k - 1]));
    }
    int empties = 0;
    // Both queries must call the square empty for it to count, so a disagreement between them
    // lowers the total below 64 - 12 = 52.
    for (Square s = 0; s < 64; ++s) empties += b.isEmpty(s) && b.pieceAt(s) == EMPTY;
    EXPECT_EQ(empties, 52);
    EXPECT_EQ(gamePositionFault(b), "");
}

TEST(Board, AddPieceSetsKindOccupancyAndRotatedBits) {
    struct Row {
        PieceKind kind;
        Bitboard Board::*kindBoard;  // null for kings
        bool white;
    };
    const Row rows[] = {
        {W_PAWN, &Board::w_pawn, true},     {W_KNIGHT, &Board::w_knight, true}, {W_BISHOP, &Board::w_bishop, true},
        {W_ROOK, &Board::w_rook, true},     {W_QUEEN, &Board::w_queen, true},   {W_KING, nullptr, true},
        {B_PAWN, &Board::b_pawn, false},    {B_KNIGHT, &Board::b_knight, false}, {B_BISHOP, &Board::b_bishop, false},
        {B_ROOK, &Board::b_rook, false},    {B_QUEEN, &Board::b_queen, false},  {B_KING, nullptr, false},
    };
    const Square s = sq("c5");
    for (const Row& row : rows) {
        // A fresh empty board for each kind keeps the previous row's piece from standing on the
        // same square.
        Board empty("8/8/8/8/8/8/8/8 w - -");
        Board b = empty;
        b.addPiece(row.kind, s);
        // Exactly the kind board, the colour and the three rotated bits change.
        Board expected = empty;
        // A king has no board of its own to set; it shows only as an occupied square that no piece
        // board claims.
        if (row.kindBoard) expected.*row.kindBoard = Bitboard{1} << s;
        (row.white ? expected.w_occupied : expected.b_occupied) = Bitboard{1} << s;
        // On c5, square 29, this is bit 8 * 2 + (7 - 4) = 19.
        expected.occupied_rl90 = Bitboard{1} << rl90Index[s];
        expected.occupied_a8h1 = Bitboard{1} << a8h1Index[s];
        expected.occupied_a1h8 = Bitboard{1} << a1h8Index[s];
        EXPECT_EQ(differenceFault(expected, b), "") << "kind " << row.kind;
        EXPECT_EQ(b.pieceAt(s), row.kind);
    }
}

TEST(Board, AddPieceOfNoKind) {
    Board start(startPositionFen);
    Board b = start;
    testing::internal::CaptureStdout();
    b.addPiece(EMPTY, 35);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(differenceFault(start, b), "");
    // The kinds run from 1 to 12, so these lie just outside at both ends. Unlike EMPTY, which is
    // ignored silently, they print a message, and the board still has to stay as it was.
    for (PieceKind k : {13, 14, 15, -1}) {
        // Google Test allows one capture of standard output at a time, so each must be collected
        // before the next begins.
        testing::internal::CaptureStdout();
        b.addPiece(k, 35);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR : Unknown value in addPiece") << "kind " << k;
        EXPECT_EQ(differenceFault(start, b), "") << "kind " << k;
    }
}

TEST(Board, MaintenancePrimitivesTouchOnlyWhatTheyName) {
    Board start(startPositionFen);

    Board b = start;
    b.removeWhiteAt(sq("d1"));  // the queen
    EXPECT_EQ(b.w_occupied, start.w_occupied & ~(Bitboard{1} << sq("d1")));
    EXPECT_EQ(b.w_queen, 0u);
    // Removing a piece leaves the rotated words alone, so the caller must clear those bits when
    // the square really becomes empty. In a capture the square stays occupied and they are already
    // right.
    EXPECT_EQ(b.occupied_rl90, start.occupied_rl90);
    EXPECT_EQ(b.b_occupied, start.b_occupied);

    b = start;
    b.removeBlackAt(sq("a8"));  // a rook
    EXPECT_EQ(b.b_occupied, start.b_occupied & ~(Bitboard{1} << 7));
    EXPECT_EQ(b.b_rook, 0x01u);
    EXPECT_EQ(b.occupied_a8h1, start.occupied_a8h1);
    EXPECT_EQ(b.w_occupied, start.w_occupied);

    b = start;
    const Square e4 = sq("e4");
    // Since e4 is empty at the start, the toggle sets its three bits. A toggle flips whatever is
    // there, so a second one clears them again, while setting a bit twice changes nothing.
    b.toggleRotatedAt(e4);
    EXPECT_EQ(b.occupied_rl90, start.occupied_rl90 ^ (Bitboard{1} << 36));
    EXPECT_EQ(b.occupied_a8h1, start.occupied_a8h1 ^ (Bitboard{1} << 4));
    EXPECT_EQ(b.occupied_a1h8, start.occupied_a1h8 ^ (Bitboard{1} << 3));
    b.setRotatedAt(e4);  // already set: no change
    EXPECT_EQ(b.occupied_rl90, start.occupied_rl90 ^ (Bitboard{1} << 36));
    b.toggleRotatedAt(e4);
    EXPECT_EQ(differenceFault(start, b), "");
    EXPECT_EQ(b.w_occupied, start.w_occupied);
}

TEST(Board, EqualityComparesPiecesSideRightsAndFenFileButNotHistory) {
    const Board start(startPositionFen);
    Board played = start;
    played.doMove(0x10000CE3);  // e2-e4
    played.doMove(0x700002DB);  // e7-e5
    // Moves are taken back in reverse order, the last one first.
    played.undoMove(0x700002DB);
    played.undoMove(0x10000CE3);
    played.history.push_back(44);  // a history the start board does not have
    EXPECT_TRUE(played == start);
    EXPECT_FALSE(played != start);

    // The same position, one with an en passant file in its text.
    const Board plain("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    const Board withFile("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // The pieces are the same and equality does not look at the history, so the difference has to
    // come from the en passant file kept outside it.
    EXPECT_FALSE(plain == withFile);
    EXPECT_TRUE(plain != withFile);

    // Any one field changed makes the boards differ.
    for (const auto& f : board_check::fields()) {
        // Flipping a bit changes the field whether or not it was set, so one square serves for all
        // the fields, the rotated ones included.
        Board changed = start;
        changed.*f.field ^= Bitboard{1} << 40;
        EXPECT_FALSE(changed == start) << f.name;
        EXPECT_TRUE(changed != start) << f.name;
    }
    // The bits from 0x10 to 0x100 are all set in the start position's flags, 0x1F0, and get
    // cleared here; 0x1 and 0x8 are clear there and get set.
    for (std::int32_t bit : {0x1, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100}) {
        Board changed = start;
        changed.flags ^= bit;
        EXPECT_FALSE(changed == start) << "flags bit " << bit;
    }
}

TEST(Board, CopiesAreIndependent) {
    // Held by pointer so that it can be destroyed halfway through the test, while its copies are
    // still in use.
    auto original = std::make_unique<Board>(startPositionFen);
    original->doMove(0x10000CE3);  // e2-e4, history [0, 51]
    const Board snapshot = *original;

    Board copy(*original);
    // Starts from another position and a shorter history, so an assignment that skipped a field
    // would leave a visible difference.
    Board assigned("8/8/8/8/8/8/8/8 w - -");
    assigned = *original;
    EXPECT_EQ(differenceFault(snapshot, copy), "");
    EXPECT_EQ(differenceFault(snapshot, assigned), "");
    EXPECT_EQ(copy.masks, original->masks);

    original.reset();  // the copies outlive the board they came from
    copy.doMove(0x700002DB);  // e7-e5
    copy.undoMove(0x700002DB);
    copy.doMove(0x700002DB);
    EXPECT_EQ(gamePositionFault(copy), "");
    // Playing e7-e5 twice with one undo between leaves a single 11, the square e7, so the undo
    // must have removed its entry.
    EXPECT_EQ(copy.history, (std::vector<std::uint8_t>{0, 51, 11}));
    // Play on the other copy must not reach this one, as it would if the two shared their history.
    EXPECT_EQ(differenceFault(snapshot, assigned), "");

    // Playing on a copy leaves the source alone.
    Board source(startPositionFen);
    Board second = source;
    second.doMove(0x10000CE3);
    EXPECT_EQ(differenceFault(Board(startPositionFen), source), "");
}

TEST(Board, ReloadInPlaceKeepsHistory) {
    Board b(startPositionFen);
    b.doMove(0x10000CE3);  // e2-e4
    b.setPositionWithString("4k3/8/8/8/8/8/8/4K3 w - -");
    // Loading a text into an existing board replaces the pieces and flags but not the history,
    // here the 51 from e2-e4. A board constructed from the same text starts again at 0.
    EXPECT_EQ(b.history, (std::vector<std::uint8_t>{0, 51}));
    EXPECT_EQ(b.w_occupied, Bitboard{1} << 59);
    EXPECT_EQ(b.b_occupied, Bitboard{1} << 3);
    // The start position's 0x1F0 drops to 0x10: the four castling rights are gone, and White is
    // still to move.
    EXPECT_EQ(b.flags, 0x10);
    EXPECT_EQ(gamePositionFault(b), "");
    Board fresh("4k3/8/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(fresh.history, std::vector<std::uint8_t>{0});
    // The histories differ, {0} against {0, 51}, yet the boards are equal because equality leaves
    // the history out.
    EXPECT_TRUE(fresh == b);
}
