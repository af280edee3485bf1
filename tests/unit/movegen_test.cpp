// Move generation: the exact words and their order, castling and en passant
// conditions, the rights-lost marks, the legal-move listing of the console,
// and the make/unmake round trip of every generated move along random games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/square.h"
#include "engine/engine.h"
#include "movegen/move_generator.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"
#include "tests/support/test_random.h"

namespace {

using board_check::differenceFault;
using board_check::gamePositionFault;
using test_support::generator;
using test_support::TestRandom;

// Reads exactly two characters and ignores what follows, so a pointer into the middle of a longer
// text works too. Squares count from h8 = 0 through a8 = 7 to h1 = 56 and a1 = 63, which gives e2
// = 51 and e4 = 35.
Square sq(const char* name) { return squareFromName(name[0], name[1]); }

// "e2e4 0x10000CE3": coordinates (with the promotion letter) and the word.
std::string describe(Move m) {
    // Both sides of a comparison go through this text, so a failing list shows readable moves next
    // to the exact bits.
    std::string text = std::string(squareNames[moveFrom(m)]) + squareNames[moveTo(m)];
    if (isPromotion(m)) {
        const PieceKind k = movePromoted(m);
        // Kinds run pawn to king, 1 to 6 for White and 7 to 12 for Black, so (k - 1) % 6 folds
        // both colours onto one letter: W_QUEEN 5 and B_QUEEN 11 both give index 4, 'q'. A kind
        // outside that range prints '?' instead of indexing past the string.
        text += k >= W_PAWN && k <= B_KING ? "pnbrqk"[(k - 1) % 6] : '?';
    }
    // The text needs 12 bytes: a space, "0x", eight hex digits and the terminator.
    char word[16];
    std::snprintf(word, sizeof word, " 0x%08X", m);
    return text + word;
}
std::vector<std::string> describe(const MoveList& list) {
    std::vector<std::string> out;
    for (const Move m : list) out.push_back(describe(m));
    return out;
}
std::vector<std::string> describe(const std::vector<Move>& list) {
    std::vector<std::string> out;
    for (const Move m : list) out.push_back(describe(m));
    return out;
}

// The word of a move given as "e2e4", the moving kind and the marks it
// carries (capture and captured kind, rights lost, ...).
Move word(PieceKind piece, const char* uci, Move marks = 0) {
    // The target is read from the third character on, so uci must hold at least four. A promotion
    // letter would be ignored; promoted kinds are added with withPromoted.
    return makeMove(piece, sq(uci), sq(uci + 2)) | marks;
}
// The capture bit and the captured kind are separate parts of the word and must be set together;
// brokenWordRule checks that they agree.
Move taking(PieceKind captured) { return MOVE_CAPTURE | withCaptured(0, captured); }

// The moves of one piece to a list of targets, all with the same marks.
void append(std::vector<Move>& list, PieceKind piece, const char* from, std::initializer_list<const char*> targets,
            Move marks = 0) {
    // Names become squares at once and no pointer is kept, so callers may pass c_str() of
    // temporary strings.
    for (const char* to : targets) list.push_back(makeMove(piece, sq(from), sq(to)) | marks);
}

// The quiet moves of one piece, all with the same marks.
struct PieceMoves {
    PieceKind piece;
    const char* from;
    // An initializer_list does not own its elements. They live until the end of the full
    // expression holding the braces, so a PieceMoves may be used during the expectLists call but
    // not stored beyond it.
    std::initializer_list<const char*> targets;
    Move marks;
};

// The position's captures are `captures`, and its whole list is they and
// then the quiet moves of the pieces in the given order, each in generation
// order.
void expectLists(const Board& b, const std::vector<Move>& captures, std::initializer_list<PieceMoves> quiet) {
    // Order counts as much as content. In the lists expected here origins run from a1 to h1, then
    // a2 to h2 and on up to h8. Targets follow the same order, except that a black pawn's single
    // step comes before its double step.
    EXPECT_EQ(describe(*generator().generateCaptures(b)), describe(captures));
    std::vector<Move> expected = captures;
    for (const PieceMoves& p : quiet) append(expected, p.piece, p.from, p.targets, p.marks);
    EXPECT_EQ(describe(*generator().generateMoves(b)), describe(expected));
}

// These marks record rights that a move takes away. Castling has no mark of its own: it is a king
// move of two files which carries the marks of the rights it gives up.
constexpr Move WK = MOVE_W_KINGSIDE_LOST, WQ = MOVE_W_QUEENSIDE_LOST;
constexpr Move BK = MOVE_B_KINGSIDE_LOST, BQ = MOVE_B_QUEENSIDE_LOST;

}  // namespace

TEST(MoveGeneration, StartPosition) {
    const Board b(startPositionFen);
    EXPECT_TRUE(generator().generateCaptures(b)->empty());
    std::vector<Move> expected;
    append(expected, W_KNIGHT, "b1", {"a3", "c3"});
    append(expected, W_KNIGHT, "g1", {"f3", "h3"});
    for (const char* file : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        const std::string from = std::string(file) + "2";
        // The temporary strings behind both c_str() calls last until the end of this statement,
        // and append has turned them into squares by then.
        append(expected, W_PAWN, from.c_str(), {(std::string(file) + "3").c_str(), (std::string(file) + "4").c_str()});
    }
    // The expected list is built with makeMove, so a literal ties it to the real encoding.
    // 0x20000FAF has kind 2 (white knight) in the top four bits, from = 62 (b1) in bits 6 to 11
    // and to = 47 (a3) in the low six.
    EXPECT_EQ(expected.front(), 0x20000FAFu);
    EXPECT_EQ(describe(*generator().generateQuietMoves(b)), describe(expected));
    EXPECT_EQ(describe(*generator().generateMoves(b)), describe(expected));
}

TEST(MoveGeneration, BlackAfterE4) {
    std::vector<Move> expected;
    for (const char* file : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        const std::string from = std::string(file) + "7";
        append(expected, B_PAWN, from.c_str(), {(std::string(file) + "6").c_str(), (std::string(file) + "5").c_str()});
    }
    append(expected, B_KNIGHT, "b8", {"a6", "c6"});
    append(expected, B_KNIGHT, "g8", {"f6", "h6"});
    // The same anchor for Black: kind 7 is a black pawn, from = 15 (a7), to = 23 (a6).
    EXPECT_EQ(expected.front(), 0x700003D7u);

    Board played(startPositionFen);
    // The literal is e2e4: kind 1, from 51, to 35. The played board and the loaded one must give
    // identical lists, and although e3 is named as en passant square, no black pawn stands beside
    // e4 to use it.
    played.doMove(0x10000CE3);
    const Board loaded("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // The cast gives both pointers the same type; without it the element type of the braced list
    // could not be deduced.
    for (const Board* b : {static_cast<const Board*>(&played), &loaded}) {
        EXPECT_TRUE(generator().generateCaptures(*b)->empty());
        EXPECT_EQ(describe(*generator().generateMoves(*b)), describe(expected));
    }
}

TEST(MoveGeneration, RooksAndKingsWithAllRightsWhite) {
    // Worked through, a1xa8 is kind 4 on top, bit 20 for the capture, bits 22 and 24 for the two
    // queenside rights, A (10, black rook) as captured kind, and from 63 to 7. Leaving a1 costs
    // White's right and landing on a8 costs Black's.
    EXPECT_EQ(word(W_ROOK, "a1a8", taking(B_ROOK) | WQ | BQ), 0x4150AFC7u);
    // The quiet rook moves lose only their own corner's right, while each king move loses both.
    // Castling has no place of its own in the list: c1 and g1 simply stand among the king's
    // targets in square order.
    expectLists(Board("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), {0x4150AFC7, 0x4290AE00},  // a1xa8, h1xh8
                {{W_ROOK, "a1", {"b1", "c1", "d1", "a2", "a3", "a4", "a5", "a6", "a7"}, WQ},
                 {W_KING, "e1", {"c1", "d1", "f1", "g1", "d2", "e2", "f2"}, WK | WQ},
                 {W_ROOK, "h1", {"f1", "g1", "h2", "h3", "h4", "h5", "h6", "h7"}, WK}});
}

TEST(MoveGeneration, RooksAndKingsWithAllRightsBlack) {
    expectLists(Board("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1"),
                {word(B_ROOK, "a8a1", taking(W_ROOK) | BQ | WQ), word(B_ROOK, "h8h1", taking(W_ROOK) | BK | WK)},
                {{B_ROOK, "a8", {"a2", "a3", "a4", "a5", "a6", "a7", "b8", "c8", "d8"}, BQ},
                 {B_KING, "e8", {"d7", "e7", "f7", "c8", "d8", "f8", "g8"}, BK | BQ},
                 {B_ROOK, "h8", {"h2", "h3", "h4", "h5", "h6", "h7", "f8", "g8"}, BK}});
}

// Rights-lost marks name only rights that are still there.
TEST(MoveGeneration, RightsLostMarksOnlyPresentRights) {
    struct Row {
        const char* fen;
        // The first three marks are expected on each move of that piece, the last two only in
        // addition when the move lands on that corner.
        Move rook_a1, king, rook_h1, capture_a8, capture_h8;
    };
    const Row rows[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0, 0, 0, 0, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w K - 0 1", 0, WK, WK, 0, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", WQ, WQ, 0, 0, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w k - 0 1", 0, 0, 0, 0, BK},
        {"r3k2r/8/8/8/8/8/8/R3K2R w q - 0 1", 0, 0, 0, BQ, 0},
    };
    for (const Row& row : rows) {
        const Board b(row.fen);
        const auto moves = generator().generateMoves(b);
        for (const Move m : *moves) {
            const Move rights = m & MOVE_RIGHTS_LOST;
            const Square from = moveFrom(m), to = moveTo(m);
            // White has just these three pieces, so an origin other than a1 or h1 is the king's.
            // With only Black's q present, a1xa8 must carry BQ and h1xh8 nothing; with only Q, the
            // a1 rook and the king carry WQ and the h1 rook nothing.
            Move expected = from == sq("a1") ? row.rook_a1 : from == sq("h1") ? row.rook_h1 : row.king;
            if (to == sq("a8")) expected |= row.capture_a8;
            if (to == sq("h8")) expected |= row.capture_h8;
            EXPECT_EQ(rights, expected) << row.fen << ": " << describe(m);
        }
    }
}

// Castling needs its right, empty squares between king and rook, and a king
// that does not stand on, cross or land on an attacked square; b1 and b8 may
// be attacked, and so may the rooks.
TEST(MoveGeneration, CastlingConditions) {
    struct Row {
        const char* fen;
        // Whether the side to move may castle to each side.
        bool kingSide, queenSide;
    };
    const Row rows[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", false, false},
        {"r3k2r/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},    // b1 occupied
        {"r3k2r/8/8/8/8/8/8/R1B1K2R w KQ - 0 1", true, false},   // c1 occupied
        {"r3k2r/8/8/8/8/8/8/R2QK2R w KQ - 0 1", true, false},    // d1 occupied
        {"r3k2r/8/8/8/8/8/8/R3KB1R w KQ - 0 1", false, true},    // f1 occupied
        {"r3k2r/8/8/8/8/8/8/R3K1NR w KQ - 0 1", false, true},    // g1 occupied
        {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false},  // rook e2 gives check
        {"r3k2r/8/8/8/8/3n4/8/R3K2R w KQ - 0 1", false, false},  // knight d3 gives check
        {"1r2k2r/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},     // b1 attacked
        {"2r1k2r/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},    // c1 attacked
        {"3rk2r/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},     // d1 attacked
        {"r3kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},     // f1 attacked
        {"r3k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},    // g1 attacked
        {"r3k2r/8/8/8/8/8/7p/R3K2R w KQ - 0 1", false, true},    // pawn h2 hits g1
        {"r3k2r/8/8/8/8/8/p7/R3K2R w KQ - 0 1", true, true},     // pawn a2 hits b1 only
        {"r3k2r/8/8/8/8/8/1p6/R3K2R w KQ - 0 1", true, false},   // pawn b2 hits c1
        {"r3k2r/1b4b1/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},  // both rooks attacked
        {"r3k2r/8/8/8/8/8/8/R3K2R b kq - 0 1", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQk - 0 1", true, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQq - 0 1", false, true},
        {"rn2k2r/8/8/8/8/8/8/R3K2R b kq - 0 1", true, false},    // b8 occupied
        {"r3k1nr/8/8/8/8/8/8/R3K2R b kq - 0 1", false, true},    // g8 occupied
        {"r3k2r/4R3/8/8/8/8/8/4K3 b kq - 0 1", false, false},    // rook e7 gives check
        {"r3k2r/5P2/8/8/8/8/8/4K3 b kq - 0 1", false, false},    // pawn f7 gives check
        {"r3k2r/8/4N3/8/8/8/8/4K3 b kq - 0 1", false, false},    // knight e6 hits d8 and f8
        {"r3k2r/8/8/8/8/8/8/1R2K3 b kq - 0 1", true, true},      // b8 attacked
        {"r3k2r/2P5/8/8/8/8/8/4K3 b kq - 0 1", true, false},     // pawn c7 hits b8 and d8
        {"r3k2r/8/8/8/8/8/8/2R1K3 b kq - 0 1", true, false},     // c8 attacked
        {"r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", true, false},      // d8 attacked
        {"r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1", false, true},      // f8 attacked
        {"r3k2r/8/8/8/8/8/8/4K1R1 b kq - 0 1", false, true},     // g8 attacked
        {"r3k2r/8/8/8/8/8/8/B3K2B b kq - 0 1", true, true},      // both rooks attacked
    };
    for (const Row& row : rows) {
        const Board b(row.fen);
        const bool white = b.whiteToMove();
        const PieceKind king = white ? W_KING : B_KING;
        // A king move gives up both rights its side still has, whichever way it castles. With KQ,
        // O-O therefore carries WK and WQ; with K alone, just WK. When a right is absent the word
        // sought lacks that mark as well.
        const Move rights = (b.flags & (white ? FLAG_W_KINGSIDE : FLAG_B_KINGSIDE) ? (white ? WK : BK) : 0) |
                            (b.flags & (white ? FLAG_W_QUEENSIDE : FLAG_B_QUEENSIDE) ? (white ? WQ : BQ) : 0);
        const Move kingSide = word(king, white ? "e1g1" : "e8g8", rights);
        const Move queenSide = word(king, white ? "e1c1" : "e8c8", rights);
        const auto quiet = generator().generateQuietMoves(b);
        bool foundKingSide = false, foundQueenSide = false;
        for (const Move m : *quiet) {
            // The whole word is compared, so a two-file king move with other marks does not count
            // as found.
            foundKingSide = foundKingSide || m == kingSide;
            foundQueenSide = foundQueenSide || m == queenSide;
        }
        EXPECT_EQ(foundKingSide, row.kingSide) << row.fen;
        EXPECT_EQ(foundQueenSide, row.queenSide) << row.fen;
        // Castling is never a capture.
        const auto captures = generator().generateCaptures(b);
        for (const Move m : *captures) EXPECT_FALSE(movePiece(m) == king && (m == kingSide || m == queenSide));
    }
}

// En passant comes only from the last move's double step, in the history: a
// move played, or the one that a FEN's en passant field stands for.
TEST(MoveGeneration, EnPassant) {
    constexpr Move EP = MOVE_CAPTURE | MOVE_EN_PASSANT;
    struct Row {
        const char* what;
        const char* fen;
        // These words must match the generated ones bit for bit. The king moves among them need no
        // marks because none of the FENs grants castling rights.
        std::vector<Move> played;
        // The complete capture list after the played moves, not just the en passant part.
        std::vector<Move> captures;
    };
    // In 0x141076D2, bit 20 is the capture, bit 26 en passant, 7 the black pawn taken, and e5 (27)
    // goes to f6 (18). The a-file rows guard the board edge: a6 is 23 and h5 is 24, a5 is 31 and
    // h4 is 32, so these pawns are neighbours by number but not on the board.
    const std::vector<Row> rows = {
        {"f7-f5 beside e5", "4k3/5p2/8/4P3/8/8/8/4K3 b - - 0 1", {word(B_PAWN, "f7f5")}, {0x141076D2}},
        {"FEN names f6", "4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 1", {}, {0x141076D2}},
        {"FEN names f6, a piece on f7", "4k3/5n2/8/4Pp2/8/8/8/4K3 w - f6 0 1", {}, {}},
        {"FEN names c3", "4k3/8/8/8/1pPp4/8/8/4K3 b - c3 0 1", {},
         {word(B_PAWN, "b4c3", taking(W_PAWN) | EP), word(B_PAWN, "d4c3", taking(W_PAWN) | EP)}},
        {"FEN names f6, then a king move each", "4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 1",
         {word(W_KING, "e1d1"), word(B_KING, "e8d8")}, {}},
        {"double step two moves ago", "4k3/5p2/8/4P3/8/8/8/4K3 b - - 0 1",
         {word(B_PAWN, "f7f5"), word(W_KING, "e1d1"), word(B_KING, "e8d8")}, {}},
        {"single steps", "4k3/5p2/8/4P3/8/8/8/4K3 b - - 0 1",
         {word(B_PAWN, "f7f6"), word(W_KING, "e1d1"), word(B_PAWN, "f6f5")}, {}},
        {"double step far away", "4k3/p7/8/4P3/8/8/8/4K3 b - - 0 1", {word(B_PAWN, "a7a5")}, {}},
        {"two white pawns beside e5", "4k3/4p3/8/3P1P2/8/8/8/4K3 b - - 0 1", {word(B_PAWN, "e7e5")},
         {word(W_PAWN, "d5e6", taking(B_PAWN) | EP), word(W_PAWN, "f5e6", taking(B_PAWN) | EP)}},
        {"two black pawns beside d4", "4k3/8/8/8/2p1p3/8/3P4/4K3 w - - 0 1", {word(W_PAWN, "d2d4")},
         {word(B_PAWN, "c4d3", taking(W_PAWN) | EP), word(B_PAWN, "e4d3", taking(W_PAWN) | EP)}},
        {"a-file pawn and the h-file double step", "4k3/7p/P7/8/8/8/8/4K3 b - - 0 1", {word(B_PAWN, "h7h5")}, {}},
        {"black a-file pawn and the h-file double step", "4k3/8/8/p7/8/8/7P/4K3 w - - 0 1", {word(W_PAWN, "h2h4")},
         {}},
        {"a7-a5 beside b5", "4k3/p7/8/1P6/8/8/8/4K3 b - - 0 1", {word(B_PAWN, "a7a5")},
         {word(W_PAWN, "b5a6", taking(B_PAWN) | EP)}},
        {"h2-h4 beside g4", "4k3/8/8/8/6p1/8/7P/4K3 w - - 0 1", {word(W_PAWN, "h2h4")},
         {word(B_PAWN, "g4h3", taking(W_PAWN) | EP)}},
        {"en passant beside a normal capture", "4k3/3p4/4n3/4P3/8/8/8/4K3 b - - 0 1", {word(B_PAWN, "d7d5")},
         {word(W_PAWN, "e5d6", taking(B_PAWN) | EP)}},
    };
    for (const Row& row : rows) {
        Board b(row.fen);
        for (const Move m : row.played) {
            const auto moves = generator().generateMoves(b);
            // Only a word the generator itself produced may be played. If a row's move is missing,
            // the position after it would mean nothing, so the test stops here.
            ASSERT_NE(std::find(moves->begin(), moves->end(), m), moves->end()) << row.what << ": " << describe(m);
            b.doMove(m);
        }
        EXPECT_EQ(describe(*generator().generateCaptures(b)), describe(row.captures)) << row.what;
    }
}

TEST(MoveGeneration, PromotionsWhite) {
    const Board b("1r5k/P7/8/8/8/8/8/7K w - - 0 1");
    // In 0x1035A3C6 the 3 is the capture and promotion bits together, 5 the queen, A the captured
    // rook, and a7 (15) goes to b8 (6). The next three differ only in the promoted kind: rook 4,
    // bishop 3, knight 2.
    const std::vector<Move> captures = {0x1035A3C6, 0x1034A3C6, 0x1033A3C6, 0x1032A3C6};
    EXPECT_EQ(describe(*generator().generateCaptures(b)), describe(captures));
    std::vector<Move> expected = captures;
    append(expected, W_KING, "h1", {"g1", "g2", "h2"});
    // The quiet promotions follow the king's moves because origins run from rank 1 upwards. Here
    // the 2 is the promotion bit alone and the captured kind is 0.
    for (const Move m : {0x102503C7u, 0x102403C7u, 0x102303C7u, 0x102203C7u}) expected.push_back(m);
    EXPECT_EQ(describe(*generator().generateMoves(b)), describe(expected));
}

TEST(MoveGeneration, PromotionsBlack) {
    const Board b("4k3/8/8/8/8/8/1p6/R1N1K3 b Q - 0 1");
    // White's queenside right must be the only flag set, since the captures expected below depend
    // on it: the one on a1 loses WQ, the one on c1 loses nothing.
    ASSERT_EQ(b.flags, 0x100);
    const Move promotion = MOVE_PROMOTION;
    std::vector<Move> expected;
    for (PieceKind k : {B_QUEEN, B_ROOK, B_BISHOP, B_KNIGHT})
        expected.push_back(withPromoted(word(B_PAWN, "b2a1", taking(W_ROOK) | promotion | WQ), k));
    for (PieceKind k : {B_QUEEN, B_ROOK, B_BISHOP, B_KNIGHT})
        expected.push_back(withPromoted(word(B_PAWN, "b2c1", taking(W_KNIGHT) | promotion), k));
    EXPECT_EQ(describe(*generator().generateCaptures(b)), describe(expected));
    for (PieceKind k : {B_QUEEN, B_ROOK, B_BISHOP, B_KNIGHT})
        expected.push_back(withPromoted(word(B_PAWN, "b2b1", promotion), k));
    // Black's order is also by square, so the pawn on b2 comes before the king on e8.
    append(expected, B_KING, "e8", {"d7", "e7", "f7", "d8", "f8"});
    EXPECT_EQ(describe(*generator().generateMoves(b)), describe(expected));
}

TEST(MoveGeneration, CaptureOfTheKingIsGenerated) {
    struct Row {
        const char* fen;
        // Zero stands for a position without captures. The fourth row has it because the rook on
        // a1 gives check but is out of the king's reach; the fifth is the same board with Black to
        // move.
        Move capture;
    };
    const Row rows[] = {
        {"4k3/8/3N4/8/8/8/8/4K3 w - - 0 1", word(W_KNIGHT, "d6e8", taking(B_KING))},
        {"4k3/8/8/8/8/3n4/8/4K3 b - - 0 1", word(B_KNIGHT, "d3e1", taking(W_KING))},
        {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", word(W_KING, "e1d2", taking(B_KING))},
        {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 0},
        {"4k3/8/8/8/8/8/8/r3K3 b - - 0 1", word(B_ROOK, "a1e1", taking(W_KING))},
    };
    for (const Row& row : rows) {
        const auto captures = generator().generateCaptures(Board(row.fen));
        // A zero must become an empty list here, not a list holding the word 0.
        const std::vector<Move> expected = row.capture ? std::vector<Move>{row.capture} : std::vector<Move>{};
        EXPECT_EQ(describe(*captures), describe(expected)) << row.fen;
    }
}

TEST(MoveGeneration, CapturesThenQuietMovesInOneList) {
    // A well-known move-count position with castling on both sides and many captures; it has 48
    // moves.
    const Board b("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const auto captures = generator().generateCaptures(b);
    std::vector<Move> expected(captures->begin(), captures->end());
    const auto quiet = generator().generateQuietMoves(b);
    expected.insert(expected.end(), quiet->begin(), quiet->end());
    EXPECT_EQ(describe(*generator().generateMoves(b)), describe(expected));
    // Fixed totals are needed because the comparison above only sets the generator against itself:
    // 8 captures and 40 quiet moves.
    EXPECT_EQ(captures->size(), 8u);
    EXPECT_EQ(expected.size(), 48u);
    for (const Move m : *captures) EXPECT_TRUE(isCapture(m)) << describe(m);
    for (const Move m : *quiet) EXPECT_FALSE(isCapture(m)) << describe(m);

    // Quiet moves go behind whatever the given list holds, in the same list.
    auto list = generator().generateCaptures(b);
    // The address is taken before the list is moved, because afterwards `list` is empty. Getting
    // the same pointer back shows that the list was extended and not replaced by a copy.
    MoveList* const given = list.get();
    const auto result = generator().generateQuietMoves(b, std::move(list));
    EXPECT_EQ(result.get(), given);
    EXPECT_EQ(describe(*result), describe(expected));
}

namespace {

// What the console prints for "showmoves" on a position.
std::string showMovesOutput(const char* fen) {
    // Only one stdout capture can be active at a time. The first swallows what the engine prints
    // while it is created and set up, and must end before the second starts, so that the result
    // holds the listing alone.
    testing::internal::CaptureStdout();
    Engine engine;
    engine.setPosition(fen);
    testing::internal::GetCapturedStdout();
    // A copy, not a reference, so that it can reveal a change showMoves leaves on the board.
    const Board before = *engine.board;
    testing::internal::CaptureStdout();
    engine.showMoves();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(differenceFault(before, *engine.board), "") << fen;
    return out;
}

}  // namespace

TEST(ShowMoves, ListsTheLegalMovesInGenerationOrder) {
    EXPECT_EQ(showMovesOutput(startPositionFen),
              "Legal moves:\nb1-a3\nb1-c3\ng1-f3\ng1-h3\na2-a3\na2-a4\nb2-b3\nb2-b4\nc2-c3\nc2-c4\n"
              "d2-d3\nd2-d4\ne2-e3\ne2-e4\nf2-f3\nf2-f4\ng2-g3\ng2-g4\nh2-h3\nh2-h4\n");
    // The pinned knight and the king's steps into check are left out.
    EXPECT_EQ(showMovesOutput("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1"), "Legal moves:\ne1-d1\ne1-f1\ne1-d2\ne1-f2\n");
    // Captures first; castling written as the king's move.
    EXPECT_EQ(showMovesOutput("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"),
              "Legal moves:\na1xa8\nh1xh8\n"
              "a1-b1\na1-c1\na1-d1\na1-a2\na1-a3\na1-a4\na1-a5\na1-a6\na1-a7\n"
              "O-O-O\ne1-d1\ne1-f1\nO-O\ne1-d2\ne1-e2\ne1-f2\n"
              "h1-f1\nh1-g1\nh1-h2\nh1-h3\nh1-h4\nh1-h5\nh1-h6\nh1-h7\n");
}

TEST(ShowMoves, MatedOrStalematedSidePrintsOnlyTheHeading) {
    // Mate and stalemate give the same output; the listing does not tell them apart.
    for (const char* fen : {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",  // mated
                            "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",                                 // stalemate
                            "k7/1R6/1K6/8/8/8/8/8 b - - 0 1"})                                // stalemate
        EXPECT_EQ(showMovesOutput(fen), "Legal moves:\n") << fen;
}

namespace {

// The rules every generated word keeps, checked against the board it was
// generated on; returns a description of the first broken one, or "".
std::string brokenWordRule(const Board& b, Move m) {
    const bool white = b.whiteToMove();
    const PieceKind piece = movePiece(m), captured = moveCaptured(m), promoted = movePromoted(m);
    const Square from = moveFrom(m), to = moveTo(m);
    // Relies on the kinds of each colour being one unbroken range; EMPTY falls in neither.
    const auto ownKind = [&](PieceKind k) { return white ? k >= W_PAWN && k <= W_KING : k >= B_PAWN && k <= B_KING; };
    const auto theirKind = [&](PieceKind k) { return white ? k >= B_PAWN && k <= B_KING : k >= W_PAWN && k <= W_KING; };
    const PieceKind pawn = white ? W_PAWN : B_PAWN, king = white ? W_KING : B_KING;

    if (!ownKind(piece) || b.pieceAt(from) != piece) return "piece is not the mover's piece on from";
    if (from == to) return "from equals to";
    // Bit 27 lies between the en passant mark in bit 26 and the moving kind, which starts at bit
    // 28.
    if (m & 0x08000000u) return "bit 27 set";
    if (isCapture(m) != (captured != EMPTY)) return "capture bit and captured kind disagree";
    if (isPromotion(m) != (promoted != EMPTY)) return "promotion bit and promoted kind disagree";
    // Handled before ordinary captures because the target is empty and the pawn taken stands one
    // rank behind it.
    if (isEnPassant(m)) {
        // For e5xf6 the target is 18, so the pawn taken is on 26 (f5). lastDoubleStep gives the
        // square that pawn started from, 26 - 16 = 10 (f7); for Black both signs turn round.
        const Square behind = white ? to + 8 : to - 8;
        if (piece != pawn || captured != (white ? B_PAWN : W_PAWN)) return "en passant by or of a non-pawn";
        if (!b.isEmpty(to) || b.pieceAt(behind) != captured) return "en passant without the pawn behind the target";
        if (b.lastDoubleStep() != (white ? behind - 16 : behind + 16)) return "en passant without the double step";
    } else if (isCapture(m)) {
        // The enemy king counts as a valid captured kind, since legality is not tested during
        // generation.
        if (!theirKind(captured) || b.pieceAt(to) != captured) return "captured kind is not what stands on to";
    } else if (!b.isEmpty(to)) {
        return "quiet move onto an occupied square";
    }
    if (isPromotion(m)) {
        if (piece != pawn || !ownKind(promoted) || promoted == pawn || promoted == king)
            return "bad promotion kinds";
        // Rank 8 is squares 0 to 7 and rank 1 is 56 to 63. The branch below checks the reverse,
        // that no pawn arrives there unpromoted.
        if (white ? to > 7 : to < 56) return "promotion off the last rank";
    } else if (piece == pawn && (white ? to <= 7 : to >= 56)) {
        return "pawn reaches the last rank without promoting";
    }
    // The rights a move takes away: a king move takes its side's, a rook
    // leaving its corner and a capture landing on a corner take that corner's.
    Move rights = 0;
    // Gives the mark for a corner only while that right is still present, and 0 for other squares.
    const auto corner = [&](Square s) -> Move {
        if (s == SQ_H1 && (b.flags & FLAG_W_KINGSIDE)) return MOVE_W_KINGSIDE_LOST;
        if (s == SQ_A1 && (b.flags & FLAG_W_QUEENSIDE)) return MOVE_W_QUEENSIDE_LOST;
        if (s == SQ_H8 && (b.flags & FLAG_B_KINGSIDE)) return MOVE_B_KINGSIDE_LOST;
        if (s == SQ_A8 && (b.flags & FLAG_B_QUEENSIDE)) return MOVE_B_QUEENSIDE_LOST;
        return 0;
    };
    if (piece == W_KING) rights |= (b.flags & FLAG_W_KINGSIDE ? WK : 0) | (b.flags & FLAG_W_QUEENSIDE ? WQ : 0);
    if (piece == B_KING) rights |= (b.flags & FLAG_B_KINGSIDE ? BK : 0) | (b.flags & FLAG_B_QUEENSIDE ? BQ : 0);
    if (piece == (white ? W_ROOK : B_ROOK)) rights |= corner(from);
    // What captures does not matter: a pawn taking on a1 ends that right too. For a1xa8 this joins
    // the mark already added for the origin, so both corners count.
    if (isCapture(m)) rights |= corner(to);
    // Tested for equality, so a surplus mark fails just as a missing one does.
    if ((m & MOVE_RIGHTS_LOST) != rights) return "rights-lost bits";
    return "";
}

}  // namespace

// Along many random games from several positions, every generated move keeps
// the rules of the move word, doMove puts the board into a consistent state
// with the piece moved, and undoMove restores every bitboard, the flags and
// the history exactly.
TEST(RandomGamesSlow, EveryGeneratedMoveIsMadeAndUnmadeExactly) {
    const MoveGenerator& g = generator();
    const char* const starts[] = {
        startPositionFen,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    // The fixed seed plays the same games on each run, so the game and ply in a failure message
    // lead back to the position.
    TestRandom random(77);
    std::uint64_t positions = 0, moves = 0, enPassant = 0, castling = 0, promotions = 0;
    for (int game = 0; game < 300; ++game) {
        // With 300 games and six positions, each position starts 50 games.
        Board b(starts[game % 6]);
        for (int ply = 0; ply < 250; ++ply) {
            ++positions;
            std::vector<Move> legal;
            const auto list = g.generateMoves(b);
            for (const Move m : *list) {
                const std::string broken = brokenWordRule(b, m);
                ASSERT_EQ(broken, "") << describe(m) << " in game " << game << " ply " << ply;
                // A full copy with its history, taken for each move, so that undoMove is compared
                // with the real earlier state.
                const Board before = b;
                b.doMove(m);
                ++moves;
                enPassant += isEnPassant(m);
                promotions += isPromotion(m);
                // Squares on one rank differ by one per file: e1 (59) to g1 (57) or c1 (61) is a
                // distance of 2. A normal king step changes the number by 1, 7, 8 or 9, so it is
                // not counted.
                castling += (movePiece(m) == W_KING || movePiece(m) == B_KING) &&
                            (moveFrom(m) - moveTo(m) == 2 || moveTo(m) - moveFrom(m) == 2);

                const PieceKind arrived = isPromotion(m) ? movePromoted(m) : movePiece(m);
                ASSERT_EQ(b.pieceAt(moveTo(m)), arrived) << describe(m);
                ASSERT_TRUE(b.isEmpty(moveFrom(m))) << describe(m);
                ASSERT_NE(b.whiteToMove(), before.whiteToMove());
                ASSERT_EQ(b.history.size(), before.history.size() + 1);
                const PieceKind captured = moveCaptured(m);
                // Generated moves may take the king. The board then has no king on one side and is
                // no longer a game position, so that check is skipped, but the undo check still
                // applies.
                if (captured != W_KING && captured != B_KING) {
                    ASSERT_EQ(gamePositionFault(b), "") << describe(m) << " in game " << game << " ply " << ply;
                }
                // Legality is judged on the position after the move, so this has to stand between
                // doMove and undoMove.
                if (g.isLegalPosition(b)) legal.push_back(m);
                b.undoMove(m);
                ASSERT_EQ(differenceFault(before, b), "") << describe(m) << " in game " << game << " ply " << ply;
            }
            // Mate or stalemate ends the game; it also keeps the random choice below from drawing
            // out of an empty list.
            if (legal.empty()) break;
            // Only legal moves carry the game on, so a king is captured in trial moves but not in
            // the game itself.
            b.doMove(legal[random.below(legal.size())]);
        }
    }
    // At most 300 * 250 = 75000 positions are possible, so games must last about 167 plies on
    // average. The counts after it make sure that the special moves really occurred.
    EXPECT_GT(positions, 50000u);
    EXPECT_GT(enPassant, 0u);
    EXPECT_GT(castling, 0u);
    EXPECT_GT(promotions, 0u);
    RecordProperty("positions", std::to_string(positions));
    RecordProperty("moves", std::to_string(moves));
}
