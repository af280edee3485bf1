// The move word, and playing and taking back moves: every field a move
// changes, the exact restoration by undoMove, and the words the board cannot
// play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/move.h"
#include "tests/support/board_check.h"
#include "tests/support/test_moves.h"

namespace {

// Writes a word as 0x and eight digits, so that failure messages show its fields digit by digit.
std::string hex32(Move m) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", m);
    return text;
}

using board_check::differenceFault;
using board_check::gamePositionFault;
using test_support::isGenerated;

}  // namespace

// The words of the examples, taken apart by the accessors and put together
// again by the builders.
TEST(MoveWord, ExampleWords) {
    struct Row {
        const char* what;
        Move word;
        PieceKind piece;
        Square from, to;
        PieceKind captured, promoted;
        Move marks;  // capture, promotion, en passant and rights-lost bits
    };
    // Read from the top, b7xa8=Q is 1 for the white pawn, 1 for Black's lost queen-side right, 3
    // for capture and promotion together, 5 for the queen, A for the captured rook, and 0x387,
    // which is 14 * 64 + 7, for the squares.
    const Row rows[] = {
        {"e2-e4", 0x10000CE3, W_PAWN, 51, 35, 0, 0, 0},
        {"e7-e5", 0x700002DB, B_PAWN, 11, 27, 0, 0, 0},
        {"white O-O, both rights", 0x60C00EF9, W_KING, 59, 57, 0, 0, MOVE_W_QUEENSIDE_LOST | MOVE_W_KINGSIDE_LOST},
        {"black O-O-O, both rights", 0xC30000C5, B_KING, 3, 5, 0, 0, MOVE_B_QUEENSIDE_LOST | MOVE_B_KINGSIDE_LOST},
        {"b7xa8=Q", 0x1135A387, W_PAWN, 14, 7, B_ROOK, W_QUEEN, MOVE_CAPTURE | MOVE_PROMOTION | MOVE_B_QUEENSIDE_LOST},
        {"e5xd6 e.p.", 0x141076D4, W_PAWN, 27, 20, B_PAWN, 0, MOVE_CAPTURE | MOVE_EN_PASSANT},
        {"Rh1xh8", 0x4290AE00, W_ROOK, 56, 0, B_ROOK, 0, MOVE_CAPTURE | MOVE_W_KINGSIDE_LOST | MOVE_B_KINGSIDE_LOST},
    };
    for (const Row& row : rows) {
        const Move m = row.word;
        EXPECT_EQ(movePiece(m), row.piece) << row.what;
        EXPECT_EQ(moveFrom(m), row.from) << row.what;
        EXPECT_EQ(moveTo(m), row.to) << row.what;
        EXPECT_EQ(moveCaptured(m), row.captured) << row.what;
        EXPECT_EQ(movePromoted(m), row.promoted) << row.what;
        EXPECT_EQ(isCapture(m), (row.marks & MOVE_CAPTURE) != 0) << row.what;
        EXPECT_EQ(isPromotion(m), (row.marks & MOVE_PROMOTION) != 0) << row.what;
        EXPECT_EQ(isEnPassant(m), (row.marks & MOVE_EN_PASSANT) != 0) << row.what;
        // Bit 27, between the en passant mark and the moving kind, stays clear in these words.
        EXPECT_EQ(m & 0x08000000u, 0u) << row.what;

        // The marks are ORed in separately because withCaptured and withPromoted fill only the
        // kind digits: a capture needs both its digit and MOVE_CAPTURE.
        Move built = withPiece(0, row.piece);
        built = withCaptured(built, row.captured);
        built = withPromoted(built, row.promoted);
        built |= row.marks;
        built = withSquares(built, row.from, row.to);
        EXPECT_EQ(hex32(built), hex32(row.word)) << row.what;
    }
    EXPECT_EQ(makeMove(W_PAWN, 51, 35), 0x10000CE3u);
    EXPECT_EQ(makeCapture(W_ROOK, 56, 0, B_ROOK) | MOVE_W_KINGSIDE_LOST | MOVE_B_KINGSIDE_LOST, 0x4290AE00u);
    EXPECT_EQ(movePiece(NO_MOVE), EMPTY);
}

TEST(MoveWord, BuildersChangeOnlyTheirOwnBits) {
    // On a word of all ones, a builder that only ORed would leave its digit at F; on zero, one
    // that touched its neighbours would show. W_ROOK must turn the top F into 4.
    const Move all = 0xFFFFFFFFu;
    EXPECT_EQ(hex32(withPiece(all, W_ROOK)), "0x4FFFFFFF");
    EXPECT_EQ(hex32(withCaptured(all, W_KNIGHT)), "0xFFFF2FFF");
    EXPECT_EQ(hex32(withPromoted(all, B_BISHOP)), "0xFFF9FFFF");
    EXPECT_EQ(hex32(withPiece(0, B_KING)), "0xC0000000");
    EXPECT_EQ(hex32(withCaptured(0, B_QUEEN)), "0x0000B000");
    EXPECT_EQ(hex32(withPromoted(0, W_QUEEN)), "0x00050000");
    // The origin sits six bits above the target: 63 and 0 give 63 * 64 = 0xFC0, 0 and 63 give
    // 0x03F, and the moving kind on top is untouched.
    EXPECT_EQ(hex32(withSquares(0x10000000u, 63, 0)), "0x10000FC0");
    EXPECT_EQ(hex32(withSquares(0x10000000u, 0, 63)), "0x1000003F");
}

namespace {

struct MoveCase {
    const char* what;
    const char* fen;
    std::vector<Move> before;  // played first, to give the history its entries
    Move move;
    const char* afterFen;  // the pieces after the move
    // Bit 0x10 is set with White to move, 0x1E0 holds the four castling rights, and the low four
    // bits keep the en passant file of the loaded text: 0x1F5 is White to move, all rights, file
    // e.
    std::int32_t afterFlags;
    // After the first entry, one per move played: the origin of a double step, otherwise 0. No
    // double step starts on square 0, which is h8, so the two cannot be confused.
    std::vector<std::uint8_t> afterHistory;
    // Set where a king is captured; gamePositionFault is then not asked about the resulting board.
    bool kingTaken;
};

const std::vector<MoveCase>& moveCases() {
    // A word names just the rights that the move ends: white O-O with both rights is 0x60C00EF9,
    // with the king-side right alone 0x60800EF9. undoMove gives the named rights back, so a right
    // missing before the move must still be missing after the undo. Rooks leaving a corner or
    // captured on one end rights in the same way.
    static const std::vector<MoveCase> cases = {
        {"e2-e4 from the start", startPositionFen, {}, 0x10000CE3,
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b", 0x1E0, {0, 51}, false},
        {"e7-e5 after e2-e4", startPositionFen, {0x10000CE3}, 0x700002DB,
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w", 0x1F0, {0, 51, 11}, false},
        {"e7-e5 keeps the en passant file of the text", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         {}, 0x700002DB, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w", 0x1F5, {51, 11}, false},
        {"white O-O with both rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {}, 0x60C00EF9,
         "r3k2r/8/8/8/8/8/8/R4RK1 b", 0x060, {0, 0}, false},
        {"white O-O with only the king-side right", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", {}, 0x60800EF9,
         "r3k2r/8/8/8/8/8/8/R4RK1 b", 0x060, {0, 0}, false},
        {"white O-O-O with both rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {}, 0x60C00EFD,
         "r3k2r/8/8/8/8/8/8/2KR3R b", 0x060, {0, 0}, false},
        {"white O-O-O with only the queen-side right", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", {}, 0x60400EFD,
         "r3k2r/8/8/8/8/8/8/2KR3R b", 0x060, {0, 0}, false},
        {"black O-O with both rights", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {}, 0xC30000C1,
         "r4rk1/8/8/8/8/8/8/R3K2R w", 0x190, {0, 0}, false},
        {"black O-O-O with both rights", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {}, 0xC30000C5,
         "2kr3r/8/8/8/8/8/8/R3K2R w", 0x190, {0, 0}, false},
        {"black O-O with only the king-side right", "r3k2r/8/8/8/8/8/8/R3K2R b KQk - 0 1", {}, 0xC20000C1,
         "r4rk1/8/8/8/8/8/8/R3K2R w", 0x190, {0, 0}, false},
        {"black O-O-O with only the queen-side right", "r3k2r/8/8/8/8/8/8/R3K2R b KQq - 0 1", {}, 0xC10000C5,
         "2kr3r/8/8/8/8/8/8/R3K2R w", 0x190, {0, 0}, false},
        {"plain king move from e1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {}, 0x60C00EFA,
         "r3k2r/8/8/8/8/8/8/R4K1R b", 0x060, {0, 0}, false},
        {"black d7-d5", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {}, 0x7000031C,
         "4k3/8/8/3pP3/8/8/8/4K3 w", 0x010, {0, 12}, false},
        {"white e5xd6 en passant", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {0x7000031C}, 0x141076D4,
         "4k3/8/3P4/8/8/8/8/4K3 b", 0x000, {0, 12, 0}, false},
        {"black d4xe3 en passant", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", {0x10000CE3}, 0x7410192B,
         "4k3/8/8/8/8/4p3/8/4K3 w", 0x010, {0, 51, 0}, false},
        {"b7xa8=Q onto a rook corner", "r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1", {}, 0x1135A387,
         "Q3k3/8/8/8/8/8/8/4K3 b", 0x000, {0, 0}, false},
        {"g2xh1=Q onto a rook corner", "4k3/8/8/8/8/8/6p1/4K2R b K - 0 1", {}, 0x70BB4C78,
         "4k3/8/8/8/8/8/8/4K2q w", 0x010, {0, 0}, false},
        {"e7-e8=R", "7k/4P3/8/8/8/8/8/4K3 w - - 0 1", {}, 0x102402C3,
         "4R2k/8/8/8/8/8/8/4K3 b", 0x000, {0, 0}, false},
        {"a2-a1=N", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", {}, 0x70280DFF,
         "4k3/8/8/8/8/8/8/n3K3 w", 0x010, {0, 0}, false},
        {"rook takes rook on h8", "4k2r/8/8/8/8/8/8/4K2R w Kk - 0 1", {}, 0x4290AE00,
         "4k2R/8/8/8/8/8/8/4K3 b", 0x000, {0, 0}, false},
        {"rook leaves a1", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", {}, 0x40400FDF,
         "4k3/8/8/R7/8/8/8/4K3 b", 0x000, {0, 0}, false},
        {"bishop takes the rook on a1", "4k3/8/8/8/8/8/1b6/R3K3 b Q - 0 1", {}, 0x90504DBF,
         "4k3/8/8/8/8/8/8/b3K3 w", 0x010, {0, 0}, false},
        {"knight takes pawn", "4k3/8/8/3p4/8/4N3/8/4K3 w - - 0 1", {}, 0x20107ADC,
         "4k3/8/8/3N4/8/8/8/4K3 b", 0x000, {0, 0}, false},
        {"black pawn takes pawn", "4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 1", {}, 0x70101723,
         "4k3/8/8/8/4p3/8/8/4K3 w", 0x010, {0, 0}, false},
        {"queen move", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", {}, 0x50000F27,
         "4k3/8/8/8/Q7/8/8/4K3 b", 0x000, {0, 0}, false},
        {"white king takes the black king", "8/8/8/8/8/8/3k4/4K3 w - - 0 1", {}, 0x6010CEF4,
         "8/8/8/8/8/8/3K4/8 b", 0x000, {0, 0}, true},
        {"black king takes the white king", "r3k2r/4K3/8/8/8/8/8/8 b kq - 0 1", {}, 0xC31060CB,
         "r6r/4k3/8/8/8/8/8/8 w", 0x010, {0, 0}, true},
    };
    return cases;
}

}  // namespace

TEST(MakeMove, DoChangesExactlyTheMoveAndUndoRestoresEverything) {
    for (const MoveCase& c : moveCases()) {
        SCOPED_TRACE(c.what);
        Board b(c.fen);
        // Played before the snapshot, since en passant follows from the double step just recorded:
        // d7-d5 puts 12 in the history, and e5xd6 is played from there.
        for (const Move m : c.before) b.doMove(m);
        const Board before = b;
        // The word is the one the generator makes for this move.
        EXPECT_TRUE(isGenerated(before, c.move)) << hex32(c.move) << " not generated";

        // The board reports a word it cannot play by printing, so empty output is part of the
        // expected result.
        testing::internal::CaptureStdout();
        b.doMove(c.move);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        Board expected(c.afterFen);
        // The short texts in afterFen name no castling rights, and a freshly loaded board has a
        // single history entry, so both fields are replaced by those of the case.
        expected.flags = c.afterFlags;
        expected.history = c.afterHistory;
        EXPECT_EQ(differenceFault(expected, b), "");
        if (!c.kingTaken) {
            EXPECT_EQ(gamePositionFault(b), "");
        }

        testing::internal::CaptureStdout();
        // The same word must be passed again: it carries the captured kind and the lost rights
        // needed to go back.
        b.undoMove(c.move);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(differenceFault(before, b), "");
        EXPECT_EQ(gamePositionFault(b), "");
    }
}

TEST(MakeMove, StartPositionE4Details) {
    Board b(startPositionFen);
    b.doMove(0x10000CE3);
    EXPECT_EQ(b.flags, 0x1E0);
    EXPECT_EQ(b.history, (std::vector<std::uint8_t>{0, 51}));
    EXPECT_EQ(b.lastDoubleStep(), 51);
    // These rotated occupancies are fixed numbers, independent of the loader that builds the
    // expected boards elsewhere. The start value of occupied_a8h1 ends in 78F0E1C3, now in
    // 78E0E1D3: bit 20 is cleared for e2 and bit 4 set for e4.
    EXPECT_EQ(b.occupied_rl90, 0xC3C3C393C3C3C3C3ULL);
    EXPECT_EQ(b.occupied_a8h1, 0x870F1E3C78E0E1D3ULL);
    EXPECT_EQ(b.occupied_a1h8, 0xC3870F1E3C70F0E9ULL);
    b.undoMove(0x10000CE3);
    EXPECT_EQ(b.flags, 0x1F0);
    EXPECT_EQ(b.history, std::vector<std::uint8_t>{0});
    EXPECT_EQ(differenceFault(Board(startPositionFen), b), "");
}

TEST(MakeMove, NestedMovesUnwindInOrder) {
    // A short game played forward and taken back in reverse order.
    Board b(startPositionFen);
    const Board start = b;
    const Move game[] = {
        0x10000CE3,  // e2-e4
        0x7000031C,  // d7-d5
        0x101078DC,  // e4xd5
        0xB010111C,  // Qd8xd5
    };
    // positions[i] holds the board before game[i], which is the board that undoing game[i] must
    // give back.
    std::vector<Board> positions;
    for (const Move m : game) {
        positions.push_back(b);
        ASSERT_TRUE(isGenerated(b, m)) << hex32(m);
        b.doMove(m);
        ASSERT_EQ(gamePositionFault(b), "");
    }
    EXPECT_EQ(b.history, (std::vector<std::uint8_t>{0, 51, 12, 0, 0}));
    // Last move first: undoMove takes off the newest history entry and works on the board as it
    // stands, so another order would mix up squares and entries.
    for (int i = 3; i >= 0; --i) {
        b.undoMove(game[i]);
        EXPECT_EQ(differenceFault(positions[i], b), "") << "after taking back move " << i;
    }
    EXPECT_EQ(differenceFault(start, b), "");
}

// A word whose moving kind is no piece: the board prints the error text, has
// pushed its history entry and dropped the named rights, and has moved no
// piece nor changed the side. Taking such a word back pops, restores the
// named rights and flips the side.
TEST(MakeMove, WordWithNoMovingPiece) {
    struct Row {
        Move word;
        // Word bits 22 to 25 answer to flag bits 8 down to 5, so 0x00C00000 becomes 0x180 and
        // 0x03000000 becomes 0x060.
        std::int32_t rightsNamed;
    };
    // Kinds 1 to 12 are the pieces, so 0, 13, 14 and 15 in the top digit name none. The squares in
    // a word have no effect then, while its rights bits do: 0xF3C00CE3 ends all four rights and
    // still leaves the pawn on e2.
    const Row rows[] = {
        {0x00000000, 0},
        {0x00C00EF9, 0x180},  // kind 0 with White's rights-lost bits
        {0x03000000, 0x060},
        {0xD0000CE3, 0},
        {0xE0000CE3, 0},
        {0xF3C00CE3, 0x1E0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(hex32(row.word));
        Board b(startPositionFen);
        const Board start = b;

        testing::internal::CaptureStdout();
        b.doMove(row.word);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR : Unknown value in doMove");
        Board expected = start;
        expected.flags = 0x1F0 & ~row.rightsNamed;
        expected.history = {0, 0};
        EXPECT_EQ(differenceFault(expected, b), "");

        testing::internal::CaptureStdout();
        b.undoMove(row.word);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR : Unknown value in undoMove");
        expected = start;
        // This is no round trip: doMove kept White to move, yet undoMove flips the side, so the
        // start position comes back with Black to move, 0x1E0.
        expected.flags = 0x1F0 ^ 0x10;
        EXPECT_EQ(differenceFault(expected, b), "");
    }

    // undoMove alone, after a real move: the history entry of that move goes.
    Board b(startPositionFen);
    b.doMove(0x10000CE3);
    const Board afterE4 = b;
    testing::internal::CaptureStdout();
    b.undoMove(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR : Unknown value in undoMove");
    // Black is to move after e2-e4, so the flip gives White the turn, and the popped entry is the
    // 51 of that move. The pawn itself stays on e4, which is why the expected board starts from
    // afterE4.
    Board expected = afterE4;
    expected.flags = 0x1F0;
    expected.history = {0};
    EXPECT_EQ(differenceFault(expected, b), "");
}

// A promotion to a kind the mover cannot become: the error text, and the move
// goes on without putting the new piece on any piece board, so that the
// square reads as a king of the mover. Taking it back restores the board.
TEST(MakeMove, PromotionToAnUnknownKind) {
    struct Row {
        const char* fen;
        Move base;  // promotion bit, squares, and capture if any; no promoted kind
        PieceKind promoted;
        const char* afterFen;  // the target shown as a king of the mover
        std::int32_t afterFlags;
    };
    // The refused kinds are no piece, a pawn, a king, a piece of the other colour and the unused
    // number 15, tried on quiet promotions and on captures. 0x10200386 is b7-b8, as 0x386 is 14 *
    // 64 + 6.
    const Row rows[] = {
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", 0x10200386, EMPTY, "rK2k3/8/8/8/8/8/8/4K3", 0x00},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", 0x10200386, W_PAWN, "rK2k3/8/8/8/8/8/8/4K3", 0x00},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", 0x10200386, W_KING, "rK2k3/8/8/8/8/8/8/4K3", 0x00},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", 0x10200386, B_QUEEN, "rK2k3/8/8/8/8/8/8/4K3", 0x00},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", 0x10200386, 15, "rK2k3/8/8/8/8/8/8/4K3", 0x00},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", 0x1030A387, B_KNIGHT, "K3k3/8/8/8/8/8/8/4K3", 0x00},
        {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", 0x70200C79, W_QUEEN, "4k3/8/8/8/8/8/8/4K1kR", 0x10},
        {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", 0x70200C79, B_PAWN, "4k3/8/8/8/8/8/8/4K1kR", 0x10},
        {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", 0x70200C79, B_KING, "4k3/8/8/8/8/8/8/4K1kR", 0x10},
        {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", 0x70304C78, W_KNIGHT, "4k3/8/8/8/8/8/8/4K2k", 0x10},
        {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", 0x70304C78, EMPTY, "4k3/8/8/8/8/8/8/4K2k", 0x10},
    };
    for (const Row& row : rows) {
        const Move m = withPromoted(row.base, row.promoted);
        SCOPED_TRACE(hex32(m));
        Board b(row.fen);
        const Board before = b;

        testing::internal::CaptureStdout();
        b.doMove(m);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erreur promotionpiece");
        // Loading a king on the target square gives the same board, because an occupied square
        // found on no other piece board counts as a king. After b7-b8 White thus shows kings on
        // both b8 and e1.
        Board expected(row.afterFen);
        expected.flags = row.afterFlags;
        expected.history = {0, 0};
        EXPECT_EQ(differenceFault(expected, b), "");

        testing::internal::CaptureStdout();
        // undoMove prints nothing for these words. The pawn returns to its origin, and for the
        // capture 0x1030A387 the digit A says that a black rook goes back to a8.
        b.undoMove(m);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(differenceFault(before, b), "");
        EXPECT_EQ(gamePositionFault(b), "");
    }
}
