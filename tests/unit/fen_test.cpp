// Loading positions from FEN text: placement, side, rights and the en passant
// letters, the placement error text, and what the loader refuses to set up.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/square.h"
#include "tests/support/board_check.h"

namespace {

using board_check::differenceFault;
using board_check::gamePositionFault;

constexpr const char* PLACEMENT_ERROR = "ERROR : Unknown value in setPositionWithString";

Square sq(const char* name) { return squareFromName(name[0], name[1]); }
Bitboard bit(const char* name) { return Bitboard{1} << sq(name); }

// Loads the text from a heap block exactly as long as the text, so that a
// read past its end is caught by the address sanitizer; returns the board
// and what the loader printed.
struct Loaded {
    std::unique_ptr<Board> board;
    std::string output;
};
Loaded load(const char* text) {
    const std::size_t n = std::strlen(text);
    std::unique_ptr<char[]> copy(new char[n + 1]);
    std::memcpy(copy.get(), text, n + 1);
    testing::internal::CaptureStdout();
    auto board = std::make_unique<Board>(copy.get());
    return {std::move(board), testing::internal::GetCapturedStdout()};
}

std::string repeated(const char* text, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += text;
    return s;
}

}  // namespace

TEST(FenLoading, FlagsOfExampleTexts) {
    struct Row {
        const char* fen;
        std::int32_t flags;
    };
    const Row rows[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x1F0},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x1E5},
        // Letters of an EPD operation after the four fields count as files.
        {"1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - - bm e4", 0x07},
        {"2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - - bm Nxg2", 0x07},
        {"r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w - - bm Ra2", 0x13},
        // Rights in any order, listed several times, or none.
        {"r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1", 0x1F0},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KKkk - 0 1", 0xA0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0x10},
        {"r3k2r/8/8/8/8/8/8/R3K2R w", 0x10},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 0x1F0},
        // Only the first "w" or "b" after the placement is the side letter.
        {"4k3/8/8/8/8/8/8/4K3 xyz b w", 0x00},
        {"4k3/8/8/8/8/8/8/4K3 w b", 0x12},
        // The placement ends with its 64th square, even without a blank.
        {"4k3/8/8/8/8/8/8/4K3w", 0x10},
        {"4k3/8/8/8/8/8/8/4K3/ b", 0x00},
    };
    for (const Row& row : rows) {
        const Loaded l = load(row.fen);
        EXPECT_EQ(l.board->flags, row.flags) << row.fen;
        EXPECT_EQ(l.output, "") << row.fen;
        EXPECT_EQ(gamePositionFault(*l.board), "") << row.fen;
    }
}

TEST(FenLoading, StartPositionTextGivesTheStartBoards) {
    const Loaded l = load(startPositionFen);
    const Board& b = *l.board;
    EXPECT_EQ(b.w_occupied, 0xFFFF000000000000ULL);
    EXPECT_EQ(b.b_occupied, 0xFFFFULL);
    EXPECT_EQ(b.w_rook, 0x8100000000000000ULL);
    EXPECT_EQ(b.b_queen, 0x10ULL);
    EXPECT_EQ(b.occupied_a8h1, 0x870F1E3C78F0E1C3ULL);
    EXPECT_EQ(b.flags, 0x1F0);
    EXPECT_EQ(l.output, "");
}

TEST(FenLoading, EmptyBoard) {
    const Loaded l = load("8/8/8/8/8/8/8/8 w - -");
    for (const auto& f : board_check::fields()) EXPECT_EQ((*l.board).*f.field, 0u) << f.name;
    EXPECT_EQ(l.board->flags, 0x10);
    EXPECT_EQ(l.board->history, std::vector<std::uint8_t>{0});
}

TEST(FenLoading, ShortRankIsCompletedBySlash) {
    const Loaded l = load("rnbqkbnr/ppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(l.board->b_pawn, bit("a7") | bit("b7") | bit("c7"));
    EXPECT_EQ(l.board->w_pawn, 0x00FF000000000000ULL);
    EXPECT_EQ(l.board->w_rook, 0x8100000000000000ULL);
    EXPECT_EQ(l.board->flags, 0x1F0);
    EXPECT_EQ(l.output, "");
    EXPECT_EQ(gamePositionFault(*l.board), "");
    // A slash at the start of a rank does not skip one.
    const Loaded full = load("k7/8/8/8/8/8/8/7K w - -");
    EXPECT_EQ(full.board->pieceAt(sq("a8")), B_KING);
    EXPECT_EQ(full.board->pieceAt(sq("h1")), W_KING);
}

TEST(FenLoading, UnknownPlacementCharactersArePrintedAndSkipped) {
    struct Row {
        const char* fen;
        int errors;
    };
    // Every row describes the same position: kings a8 and a1, White pawn e4.
    const Row rows[] = {
        {"k7/8/8/8/4P3/8/8/K7 w - -", 0},
        {"k7/8/8/8/4P3/8/8/0K7 w - -", 1},
        {"k7/8/8/8/4P3/8/8/9K7 w - -", 1},
        {"k7/8/8/8/40P3/8/8/K7 w - -", 1},
        {"k7/8/8/8/4P3/8/8/0x9K7 w - -", 3},
        {"k7/8 /8/8/4P3/8/8/K7 w - -", 1},
        {"k7/8/8/8/4P3/8/8/K?7 w - -", 1},
    };
    for (const Row& row : rows) {
        const Loaded l = load(row.fen);
        EXPECT_EQ(l.output, repeated(PLACEMENT_ERROR, row.errors)) << row.fen;
        EXPECT_EQ(l.board->b_occupied, bit("a8")) << row.fen;
        EXPECT_EQ(l.board->w_occupied, bit("a1") | bit("e4")) << row.fen;
        EXPECT_EQ(l.board->w_pawn, bit("e4")) << row.fen;
        EXPECT_EQ(l.board->flags, 0x10) << row.fen;
        EXPECT_EQ(gamePositionFault(*l.board), "") << row.fen;
    }
}

// A pawn on its own promotion rank would make the pawn rules step off the
// board: it is refused with the placement error, and its square stays empty.
// Pawns on their own first rank are odd but harmless, and stay.
TEST(FenLoading, PawnOnItsPromotionRankIsDropped) {
    struct Row {
        const char* fen;
        Bitboard w_pawn, b_pawn;
        int errors;
    };
    const Row rows[] = {
        {"P3k3/8/8/8/8/8/8/4K3 w - -", 0, 0, 1},
        {"4k2P/8/8/8/8/8/8/4K3 w - -", 0, 0, 1},
        {"4k3/8/8/8/8/8/8/p3K3 b - -", 0, 0, 1},
        {"4k3/8/8/8/8/8/8/4K2p b - -", 0, 0, 1},
        {"PPPPkPPP/8/8/8/8/8/8/pppKpppp w - -", 0, 0, 14},
        {"p3k3/8/8/8/8/8/8/P3K3 w - -", Bitboard{1} << 63, Bitboard{1} << 7, 0},
        {"4k3/P7/8/8/8/8/p7/4K3 w - -", Bitboard{1} << 15, Bitboard{1} << 55, 0},
    };
    for (const Row& row : rows) {
        const Loaded l = load(row.fen);
        EXPECT_EQ(l.output, repeated(PLACEMENT_ERROR, row.errors)) << row.fen;
        EXPECT_EQ(l.board->w_pawn, row.w_pawn) << row.fen;
        EXPECT_EQ(l.board->b_pawn, row.b_pawn) << row.fen;
        EXPECT_EQ(gamePositionFault(*l.board), "") << row.fen;
    }
    // The refused pawn still takes up its square in the placement: the
    // pieces after it stand where the text puts them.
    const Loaded l = load("P3k3/8/8/8/8/8/8/p3K3 w - -");
    EXPECT_EQ(l.board->w_occupied, bit("e1"));
    EXPECT_EQ(l.board->b_occupied, bit("e8"));
}

// A castling right is kept only while its king and its rook stand on their
// home squares; otherwise castling would move a rook that is not there.
TEST(FenLoading, CastlingRightWithoutKingOrRookAtHomeIsDropped) {
    struct Row {
        const char* fen;
        std::int32_t flags;
    };
    const Row rows[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 0x1F0},
        {"4k3/8/8/8/8/8/8/R3K2R w KQkq -", 0x190},       // no black rooks
        {"r3k2r/8/8/8/8/8/8/4K3 b KQkq -", 0x060},       // no white rooks
        {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq -", 0x070},     // white king on f1
        {"r2k3r/8/8/8/8/8/8/R3K2R w KQkq -", 0x190},     // black king on d8
        {"r3k2r/8/8/8/8/8/8/1R2K2R w KQkq -", 0x0F0},    // rook on b1
        {"r3k1r1/8/8/8/8/8/8/R3K2R w KQkq -", 0x1D0},    // rook on g8
        {"r3k2r/8/8/8/8/8/8/R3K2Q w KQkq -", 0x170},     // queen on h1
        {"R3k2r/8/8/8/8/8/8/r3K2R w KQkq -", 0x0B0},     // rooks of the wrong colour on a1 and a8
        {"r3K2r/8/8/8/8/8/8/R3k2R w KQkq -", 0x010},     // kings swapped
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq -", 0x0D0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq e3 0 1", 0x1F5},
        {"8/8/8/8/8/8/8/8 w KQkq -", 0x010},
    };
    for (const Row& row : rows) {
        const Loaded l = load(row.fen);
        EXPECT_EQ(l.board->flags, row.flags) << row.fen;
        EXPECT_EQ(l.output, "") << row.fen;
    }
}

// The text may end anywhere: the loader stops there, the squares not yet
// described stay empty, and without a side letter Black is to move.
TEST(FenLoading, TextEndingEarly) {
    struct Row {
        const char* fen;
        Bitboard w_occupied, b_occupied;
        std::int32_t flags;
    };
    const Row rows[] = {
        {"", 0, 0, 0},
        {"rnbqkbnr/pppp", 0, 0xFFULL | bit("a7") | bit("b7") | bit("c7") | bit("d7"), 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ", 0x00FF000000000000ULL | 0xF000000000000000ULL, 0xFFFF, 0},
        {"8/8/8/8/8/8/8/8", 0, 0, 0},
        {"8/8/8/8/8/8/8/8 ", 0, 0, 0},
        {"8/8/8/8/8/8/8/8 w", 0, 0, 0x10},
        {"4k3/8/8/8/8/8/8/4K3 b", bit("e1"), bit("e8"), 0},
        {"4k3/8/8/8/8/8/8/4K3 - KQkq", bit("e1"), bit("e8"), 0},
    };
    for (const Row& row : rows) {
        const Loaded l = load(row.fen);
        EXPECT_EQ(l.board->w_occupied, row.w_occupied) << '"' << row.fen << '"';
        EXPECT_EQ(l.board->b_occupied, row.b_occupied) << '"' << row.fen << '"';
        EXPECT_EQ(l.board->flags, row.flags) << '"' << row.fen << '"';
        EXPECT_EQ(l.board->history, std::vector<std::uint8_t>{0});
        // Rotated boards agree with what was placed.
        Board rebuilt("8/8/8/8/8/8/8/8");
        for (Square s = 0; s < 64; ++s) rebuilt.addPiece(l.board->pieceAt(s), s);
        EXPECT_EQ(l.board->occupied_rl90, rebuilt.occupied_rl90) << row.fen;
        EXPECT_EQ(l.board->occupied_a8h1, rebuilt.occupied_a8h1) << row.fen;
        EXPECT_EQ(l.board->occupied_a1h8, rebuilt.occupied_a1h8) << row.fen;
    }
}

TEST(FenLoading, ReloadingOverwritesEverything) {
    Board b("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    b.setPositionWithString("8/8/8/8/8/8/8/8 b - -");
    for (const auto& f : board_check::fields()) EXPECT_EQ(b.*f.field, 0u) << f.name;
    EXPECT_EQ(b.flags, 0);
    b.setPositionWithString(startPositionFen);
    EXPECT_EQ(differenceFault(Board(startPositionFen), b), "");
}

TEST(FenLoading, EveryPieceLetterLandsOnItsSquare) {
    const Loaded l = load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const char* const rows[8] = {"rnbqkbnr", "pppppppp", "........", "........",
                                 "........", "........", "PPPPPPPP", "RNBQKBNR"};
    const char letters[] = ".PNBRQKpnbrqk";
    for (int r = 0; r < 8; ++r)
        for (int f = 0; f < 8; ++f) {
            const Square s = 8 * r + (7 - f);
            EXPECT_EQ(letters[l.board->pieceAt(s)], rows[r][f]) << squareNames[s];
        }
    const Loaded odd = load("1K1Q1R1B/N1P5/8/8/8/8/5p1n/b1r1q1k1 w - -");
    EXPECT_EQ(odd.board->pieceAt(sq("b8")), W_KING);
    EXPECT_EQ(odd.board->pieceAt(sq("d8")), W_QUEEN);
    EXPECT_EQ(odd.board->pieceAt(sq("f8")), W_ROOK);
    EXPECT_EQ(odd.board->pieceAt(sq("h8")), W_BISHOP);
    EXPECT_EQ(odd.board->pieceAt(sq("a7")), W_KNIGHT);
    EXPECT_EQ(odd.board->pieceAt(sq("c7")), W_PAWN);
    EXPECT_EQ(odd.board->pieceAt(sq("f2")), B_PAWN);
    EXPECT_EQ(odd.board->pieceAt(sq("h2")), B_KNIGHT);
    EXPECT_EQ(odd.board->pieceAt(sq("a1")), B_BISHOP);
    EXPECT_EQ(odd.board->pieceAt(sq("c1")), B_ROOK);
    EXPECT_EQ(odd.board->pieceAt(sq("e1")), B_QUEEN);
    EXPECT_EQ(odd.board->pieceAt(sq("g1")), B_KING);
    EXPECT_EQ(gamePositionFault(*odd.board), "");
}

// The en passant field, the fourth blank-separated field, stands for the
// double step just played when the board bears it out: the square on rank 6
// with White to move (rank 3 with Black), the pawn that passed it one rank
// nearer the middle, the square and the pawn's origin empty. The history then
// starts with that origin, as the double step would have left it. Anything
// else leaves the history at 0, and the flags are read as always.
TEST(FenLoading, EnPassantFieldStartsTheHistory) {
    struct Row {
        const char* what;
        const char* fen;
        const char* origin;  // nullptr: no double step
        std::int32_t flags;
    };
    const Row rows[] = {
        {"white to move", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "d7", 0x14},
        {"black to move", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "d2", 0x04},
        {"a-file", "4k3/8/8/pP6/8/8/8/4K3 w - a6 0 1", "a7", 0x11},
        {"h-file", "4k3/8/8/8/6pP/8/8/4K3 b - h3 0 1", "h2", 0x08},
        {"with castling rights", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "f7", 0x1F6},
        {"no pawn that could take", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", "e2", 0x05},
        {"four fields only", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "d7", 0x14},
        {"runs of blanks", "4k3/8/8/3pP3/8/8/8/4K3   w  -   d6  0 1", "d7", 0x14},
        {"EPD operations after it", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 bm exd6", "d7", 0x17},
        {"rank of the other side", "4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1", nullptr, 0x14},
        {"black to move, rank 6", "4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 1", nullptr, 0x04},
        {"no pawn beside", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", nullptr, 0x14},
        {"own pawn beside", "4k3/8/8/3PP3/8/8/8/4K3 w - d6 0 1", nullptr, 0x14},
        {"piece beside", "4k3/8/8/3nP3/8/8/8/4K3 w - d6 0 1", nullptr, 0x14},
        {"square passed occupied", "4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1", nullptr, 0x14},
        {"origin occupied", "4k3/3n4/8/3pP3/8/8/8/4K3 w - d6 0 1", nullptr, 0x14},
        {"upper-case file", "4k3/8/8/3pP3/8/8/8/4K3 w - D6 0 1", nullptr, 0x10},
        {"file only", "4k3/8/8/3pP3/8/8/8/4K3 w - d 0 1", nullptr, 0x14},
        {"three characters", "4k3/8/8/3pP3/8/8/8/4K3 w - d66 0 1", nullptr, 0x14},
        {"no field", "4k3/8/8/3pP3/8/8/8/4K3 w -", nullptr, 0x10},
        {"castling field missing", "4k3/8/8/3pP3/8/8/8/4K3 w d6 0 1", nullptr, 0x14},
        {"fifth field", "4k3/8/8/3pP3/8/8/8/4K3 w - - d6", nullptr, 0x14},
        {"every file letter", "4k3/8/8/3pP3/8/8/8/4K3 w - abcdefgh 0 1", nullptr, 0x1F},
    };
    for (const Row& row : rows) {
        const Loaded l = load(row.fen);
        const std::uint8_t entry = row.origin ? static_cast<std::uint8_t>(sq(row.origin)) : 0;
        EXPECT_EQ(l.board->history, std::vector<std::uint8_t>{entry}) << row.what;
        EXPECT_EQ(l.board->flags, row.flags) << row.what;
        EXPECT_EQ(l.output, "") << row.what;
        EXPECT_EQ(gamePositionFault(*l.board), "") << row.what;
    }

    // Reloading in place reads the field as ever but keeps the history.
    Board b("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    b.setPositionWithString("4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1");
    EXPECT_EQ(b.history, std::vector<std::uint8_t>{static_cast<std::uint8_t>(sq("d7"))});
}
