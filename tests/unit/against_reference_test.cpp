// The engine against the plain reference (tests/support/differential_check.h) on
// positions chosen for the perft tool's legality test and the search's
// edges: every kind of pin and check, en passant that uncovers the king,
// castling, promotions, stalemates in the tree, and boards without a king or
// with two.
#include <gtest/gtest.h>

#include "tests/support/differential_check.h"

namespace {

struct Case {
    const char* what;
    const char* fen;
};

const Case cases[] = {
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"castling both ways, pins, promotions near",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"en passant would uncover a rank attack", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"promotions with captures, Black to move", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"pinned pieces on file and diagonal", "4r2k/8/8/8/b7/4B3/3R4/4K3 w - - 0 1"},
    {"pinned pawn takes its pinner", "k7/8/8/8/8/2b5/3P4/4K3 w - - 0 1"},
    {"pinned rook slides along its pin", "k3r3/8/8/8/8/8/4R3/4K3 w - - 0 1"},
    {"check by a knight: take, or move the king", "k7/8/8/8/8/3n4/8/4K2R w K - 0 1"},
    {"check by a pawn", "k7/8/8/8/8/8/5p2/4K3 w - - 0 1"},
    {"check by a slider: block, take or step", "k3r3/8/8/8/8/8/1B6/R3K3 w Q - 0 1"},
    {"double check: only the king", "k7/8/8/8/1b6/8/4r3/4K3 w - - 0 1"},
    {"slider check with a pinned blocker", "k7/8/8/7b/8/8/r2QK3/8 w - - 0 1"},
    {"the king may take the checker", "k7/8/8/8/8/8/3q4/4K3 w - - 0 1"},
    {"opposing king capturable", "8/8/8/8/8/8/k1K5/8 w - - 0 1"},
    {"no king to move", "k7/8/8/8/8/8/8/R7 w - - 0 1"},
    {"two kings of the side to move", "k7/8/8/8/8/8/8/K3K2r w - - 0 1"},
    {"no moves at all", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"},
    {"mate in one beside moves that stalemate", "k7/8/1QK5/8/8/8/8/8 w - - 0 1"},
    {"a rook move that stalemates, a pawn that spares it", "k7/8/2K5/1R6/7p/8/8/8 w - - 0 1"},
    {"benchmark 1", "1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - - 0 1"},
};

TEST(AgainstReference, EngineAndReferenceAgree) {
    differential::Sides sides;
    for (const Case& c : cases) {
        Board board(c.fen);
        EXPECT_EQ(differential::fault(sides, board), "") << c.what << ": " << c.fen;
    }
}

// En passant after a double step made on the board: the capture that
// uncovers a rank attack on the king, and one that is fine.
TEST(AgainstReference, EnPassantAfterADoubleStep) {
    differential::Sides sides;
    struct Played {
        const char* fen;
        PieceKind pawn;
        Square from, to;
    };
    const Played played[] = {
        {"8/8/8/8/k2p3R/8/4P3/4K3 w - - 0 1", W_PAWN, 51, 35},  // e2e4 beside d4, rook on h4 against the king
        {"8/8/8/8/3p4/8/4P3/k3K3 w - - 0 1", W_PAWN, 51, 35},
        {"4k3/3p4/8/4P3/8/8/8/K7 b - - 0 1", B_PAWN, 12, 28},  // d7d5 beside e5
    };
    for (const Played& p : played) {
        Board board(p.fen);
        board.doMove(makeMove(p.pawn, p.from, p.to));
        EXPECT_EQ(differential::fault(sides, board), "") << p.fen;
    }
}

}  // namespace
