// Attack look-ups and attacked-square sets, checked against plain walks over
// files and ranks that know nothing of rotated boards or table layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/square.h"
#include "movegen/move_generator.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"
#include "tests/support/test_moves.h"
#include "tests/support/test_random.h"

namespace {

using board_check::hexText;
using test_support::generator;
using test_support::TestRandom;

Square sq(const char* name) { return squareFromName(name[0], name[1]); }
Bitboard bits(std::initializer_list<const char*> names) {
    Bitboard b = 0;
    for (const char* n : names) b |= Bitboard{1} << sq(n);
    return b;
}
Square at(int file, int rank) { return 8 * (7 - rank) + (7 - file); }
bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

struct Step {
    int file, rank;
};
const Step ROOK_STEPS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const Step BISHOP_STEPS[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
const Step KNIGHT_STEPS[8] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
const Step KING_STEPS[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// Squares reached from s along each step, stopping on the first occupied one.
Bitboard rayWalk(Square s, Bitboard occupied, const Step (&steps)[4]) {
    Bitboard attacks = 0;
    for (const Step& d : steps) {
        for (int f = fileOf(s) + d.file, r = rankOf(s) + d.rank; onBoard(f, r); f += d.file, r += d.rank) {
            attacks |= Bitboard{1} << at(f, r);
            if (occupied >> at(f, r) & 1) break;
        }
    }
    return attacks;
}

Bitboard leaps(Square s, const Step (&steps)[8]) {
    Bitboard attacks = 0;
    for (const Step& d : steps)
        if (onBoard(fileOf(s) + d.file, rankOf(s) + d.rank)) attacks |= Bitboard{1} << at(fileOf(s) + d.file, rankOf(s) + d.rank);
    return attacks;
}

// Squares attacked by one side, piece by piece, from pieceAt alone.
Bitboard referenceAttacks(const Board& b, bool white) {
    const Bitboard occupied = b.w_occupied | b.b_occupied;
    Bitboard attacks = 0;
    for (Square s = 0; s < 64; ++s) {
        const PieceKind k = b.pieceAt(s);
        if (k == EMPTY || (k <= W_KING) != white) continue;
        const PieceKind kind = white ? k : k - BLACK_OFFSET;
        const int forward = white ? 1 : -1;
        switch (kind) {
            case W_PAWN:
                for (int df : {-1, 1})
                    if (onBoard(fileOf(s) + df, rankOf(s) + forward))
                        attacks |= Bitboard{1} << at(fileOf(s) + df, rankOf(s) + forward);
                break;
            case W_KNIGHT: attacks |= leaps(s, KNIGHT_STEPS); break;
            case W_BISHOP: attacks |= rayWalk(s, occupied, BISHOP_STEPS); break;
            case W_ROOK: attacks |= rayWalk(s, occupied, ROOK_STEPS); break;
            case W_QUEEN: attacks |= rayWalk(s, occupied, BISHOP_STEPS) | rayWalk(s, occupied, ROOK_STEPS); break;
            default: attacks |= leaps(s, KING_STEPS); break;
        }
    }
    return attacks;
}

// Fills the occupancy words of a board (both colours and the rotated ones)
// for a set of occupied squares; piece boards are left empty, as the
// sliding look-ups read nothing else.
void setOccupancy(Board& b, Bitboard occupied, Bitboard white) {
    b.w_occupied = occupied & white;
    b.b_occupied = occupied & ~white;
    b.occupied_rl90 = b.occupied_a8h1 = b.occupied_a1h8 = 0;
    for (Bitboard o = occupied; o; o &= o - 1) b.setRotatedAt(__builtin_ctzll(o));
}

// Every subset of the squares in `line`, as bitboards.
template <typename F> void forEachSubset(Bitboard line, F f) {
    Bitboard subset = 0;
    do {
        f(subset);
        subset = (subset - line) & line;
    } while (subset);
}

}  // namespace

// Every square, every occupancy of its lines: the two table reads over the
// rotated words equal a walk that stops on (and includes) the first occupied
// square in each direction. The squares off the lines are filled at random,
// and the piece's own square is sometimes occupied: neither may matter.
TEST(SlidingAttacks, EqualARayWalkForEverySquareAndOccupancy) {
    const MoveGenerator& g = generator();
    Board b("8/8/8/8/8/8/8/8 w - -");
    TestRandom random(12345);
    std::uint64_t checked = 0;
    for (Square s = 0; s < 64; ++s) {
        const Bitboard self = Bitboard{1} << s;
        ASSERT_EQ(__builtin_popcountll(rayWalk(s, 0, ROOK_STEPS)), 14);
        // The rook's lines, then the bishop's; the queen has both.
        for (const bool rook : {true, false}) {
            const Step(&steps)[4] = rook ? ROOK_STEPS : BISHOP_STEPS;
            const Step(&crossing)[4] = rook ? BISHOP_STEPS : ROOK_STEPS;
            const Bitboard lines = rayWalk(s, 0, steps);
            forEachSubset(lines, [&](Bitboard subset) {
                const Bitboard noise = random.next() & ~lines & ~self;
                const Bitboard occupied = subset | noise | ((checked & 1) ? self : 0);
                setOccupancy(b, occupied, random.next());
                const Bitboard expected = rayWalk(s, occupied, steps);
                ASSERT_EQ(rook ? g.rookAttacks(s, b) : g.bishopAttacks(s, b), expected)
                    << (rook ? "rook on " : "bishop on ") << squareNames[s] << " occupancy " << hexText(occupied);
                ASSERT_EQ(g.queenAttacks(s, b), expected | rayWalk(s, occupied, crossing)) << squareNames[s];
                ++checked;
            });
        }
    }
    // 64 * 2^14 rook occupancies and the bishop ones (2^7 to 2^13 per square).
    EXPECT_EQ(checked, 64u * 16384u + (28 * 128 + 20 * 512 + 12 * 2048 + 4 * 8192));
}

TEST(AttackTables, KnightAndKingAttacksForEverySquare) {
    const MoveGenerator& g = generator();
    for (Square s = 0; s < 64; ++s) {
        EXPECT_EQ(g.knightAttacks[s], leaps(s, KNIGHT_STEPS)) << squareNames[s];
        EXPECT_EQ(g.kingAttacks[s], leaps(s, KING_STEPS)) << squareNames[s];
        EXPECT_EQ(g.squareMask[s], Bitboard{1} << s);
    }
    EXPECT_EQ(g.knightAttacks[0], 0x20400u);
    EXPECT_EQ(g.knightAttacks[63], bits({"b3", "c2"}));
    EXPECT_EQ(g.kingAttacks[63], bits({"b2", "a2", "b1"}));
    // Every generator and every board read the one mask table of BitTables.
    EXPECT_EQ(g.squareMask, BitTables::instance().squareMask);
    EXPECT_EQ(g.squareMask, Board(startPositionFen).masks);
}

TEST(AttackTables, LineTableExamples) {
    const MoveGenerator& g = generator();
    EXPECT_EQ(g.rankAttacks[63][0], bits({"b1", "c1", "d1", "e1", "f1", "g1", "h1"}));
    EXPECT_EQ(g.rankAttacks[59][0x08], bits({"a1", "b1", "c1", "d1", "f1", "g1", "h1"}));
    EXPECT_EQ(g.fileAttacks[59][0], bits({"e8", "e7", "e6", "e5", "e4", "e3", "e2"}));
    // Diagonals one square long: h8 and a1 on a8-h1, a8 and h1 on a1-h8.
    for (int m = 0; m < 2; ++m) {
        EXPECT_EQ(g.a8h1Attacks[sq("h8")][m], 0u);
        EXPECT_EQ(g.a8h1Attacks[sq("a1")][m], 0u);
        EXPECT_EQ(g.a1h8Attacks[sq("a8")][m], 0u);
        EXPECT_EQ(g.a1h8Attacks[sq("h1")][m], 0u);
    }
}

TEST(SlidingAttacks, RookOnA1StopsAtBlockersOfEitherColour) {
    const MoveGenerator& g = generator();
    for (const char* fen : {"8/8/8/8/P7/8/8/R1N5 w - -", "8/8/8/8/p7/8/8/R1n5 w - -", "8/8/8/8/P7/8/8/R1n5 w - -",
                            "8/8/8/8/p7/8/8/R1N5 w - -"}) {
        Board b(fen);
        EXPECT_EQ(g.rookAttacks(sq("a1"), b), bits({"a2", "a3", "a4", "b1", "c1"})) << fen;
    }
}

TEST(AttackedSquares, Examples) {
    const MoveGenerator& g = generator();
    struct Row {
        const char* fen;
        Bitboard byWhite, byBlack;
    };
    const Row rows[] = {
        {startPositionFen, 0x7EFFFF0000000000ULL, 0x0000000000FFFF7EULL},
        {"8/8/8/8/P7/8/8/8 w - -", bits({"b5"}), 0},
        {"8/8/8/8/7P/8/8/8 w - -", bits({"g5"}), 0},
        {"8/8/8/p7/8/8/8/8 w - -", 0, bits({"b4"})},
        {"8/8/8/7p/8/8/8/8 w - -", 0, bits({"g4"})},
        // Pawns attack only diagonally, whatever stands there.
        {"8/8/8/3p4/3P4/8/8/8 w - -", bits({"c5", "e5"}), bits({"c4", "e4"})},
        // A rook sees its own pawn in front of it and nothing behind.
        {"8/8/8/8/8/8/P7/R7 w - -", bits({"a2", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "b3"}), 0},
    };
    for (const Row& row : rows) {
        Board b(row.fen);
        EXPECT_EQ(hexText(g.attackedSquares(b, true)), hexText(row.byWhite)) << row.fen;
        EXPECT_EQ(hexText(g.attackedSquares(b, false)), hexText(row.byBlack)) << row.fen;
    }
}

TEST(AttackedSquares, FoolsMate) {
    const MoveGenerator& g = generator();
    Board b(startPositionFen);
    for (const Move m : {makeMove(W_PAWN, sq("f2"), sq("f3")), makeMove(B_PAWN, sq("e7"), sq("e5")),
                         makeMove(W_PAWN, sq("g2"), sq("g4")), makeMove(B_QUEEN, sq("d8"), sq("h4"))})
        b.doMove(m);
    EXPECT_NE(g.attackedSquares(b, false) & b.whiteKing(), 0u) << "White is in check";
    EXPECT_EQ(g.attackedSquares(b, true) & b.blackKing(), 0u);
    // Every white move leaves the king attacked: it is mate.
    const auto moves = g.generateMoves(b);
    EXPECT_FALSE(moves->empty());
    for (const Move m : *moves) {
        b.doMove(m);
        EXPECT_FALSE(g.isLegalPosition(b)) << squareNames[moveFrom(m)] << squareNames[moveTo(m)];
        b.undoMove(m);
    }
    b.doMove(makeMove(W_PAWN, sq("a2"), sq("a3")));
    EXPECT_FALSE(g.isLegalPosition(b));
}

TEST(IsLegalPosition, KingsAndPins) {
    const MoveGenerator& g = generator();
    struct Row {
        const char* fen;
        bool legal;
    };
    const Row rows[] = {
        {"8/8/8/8/8/8/3k4/4K3 w - -", false},  // kings side by side
        {"8/8/8/8/8/8/3k4/4K3 b - -", false},
        {"8/8/8/8/8/2k5/8/4K3 w - -", true},
        {"q3k3/8/8/8/8/8/8/R7 b - -", true},   // White, who moved, has no king
        {"Q7/8/8/8/8/8/8/r3K3 w - -", true},   // Black, who moved, has no king
        {"4k3/4r3/8/8/8/8/8/4K3 w - -", true}, // the side to move gives check: the side that moved is safe
        {"4k3/4r3/8/8/8/8/8/4K3 b - -", false},
        {"4k3/8/8/8/8/8/8/4K2r b - -", false},
        {"4k3/8/8/8/8/8/4P3/4K2r w - -", true},
    };
    for (const Row& row : rows) {
        Board b(row.fen);
        EXPECT_EQ(g.isLegalPosition(b), row.legal) << row.fen;
    }

    // A knight pinned to its king has no legal move; the king's steps off
    // the file are legal.
    Board b("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1");
    std::set<std::string> legal;
    const auto moves = g.generateMoves(b);
    for (const Move m : *moves) {
        b.doMove(m);
        if (g.isLegalPosition(b)) legal.insert(std::string(squareNames[moveFrom(m)]) + squareNames[moveTo(m)]);
        b.undoMove(m);
    }
    EXPECT_EQ(legal, (std::set<std::string>{"e1d1", "e1d2", "e1f1", "e1f2"}));
}

// The attacked sets of both sides in every position of a few random games
// from several starting positions, against the piece-by-piece walk.
TEST(AttackedSquares, AgreeWithAWalkAlongRandomGames) {
    const MoveGenerator& g = generator();
    TestRandom random(2024);
    const char* starts[] = {startPositionFen, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"};
    int positions = 0;
    for (int game = 0; game < 12; ++game) {
        Board b(starts[game % 3]);
        for (int ply = 0; ply < 200; ++ply) {
            ASSERT_EQ(g.attackedSquares(b, true), referenceAttacks(b, true)) << "game " << game << " ply " << ply;
            ASSERT_EQ(g.attackedSquares(b, false), referenceAttacks(b, false)) << "game " << game << " ply " << ply;
            ++positions;
            const std::vector<Move> legal = test_support::legalMoves(b);
            if (legal.empty()) break;
            b.doMove(legal[random.below(legal.size())]);
        }
    }
    EXPECT_GT(positions, 1000);
}
