#pragma once
// Checks of boards and move lists for every test program, the fuzz targets
// included: whether a Board is internally consistent, whether two boards are
// exactly alike (history included), and whether a generated move list makes
// sense for its position. Each returns an empty text when all is well, or an
// account of what is wrong, so that a unit test writes
//
//   EXPECT_EQ(board_check::gamePositionFault(board), "");
//
// and a fuzz target stops at the first non-empty text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/square.h"
#include "movegen/move_list.h"

// The checks run at every node of the fuzzers' walks: tracing their own
// comparisons for coverage would only slow the fuzzers down.
#if defined(__clang__)
#define BOARD_CHECK_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define BOARD_CHECK_UNTRACED
#endif

namespace board_check {

// "0x" and the hexadecimal digits, the way move words and bitboards are
// shown in every failure report.
inline std::string hexText(unsigned long long x) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", x);
    return text;
}

using NamedBitboard = board_detail::NamedBitboard;

// The fifteen bitboards with their names, in the order the board declares
// them: the board's own list.
inline const NamedBitboard (&fields())[15] { return board_detail::allBitboards; }

inline std::string historyText(const Board& b) {
    std::string text = "[";
    for (std::size_t i = 0; i < b.history.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(b.history[i]);
    }
    return text + "]";
}

// The rules every board keeps, whatever position it was loaded with: colours
// apart, every piece board inside its colour and apart from the others, the
// three rotated boards the rotations of the occupancy, flags within their
// nine bits, a castling right only with its rook in the corner, no pawn on
// its last rank, and a history that is never empty. A board loaded from an
// odd FEN may have no king or several.
BOARD_CHECK_UNTRACED inline std::string consistencyFault(const Board& b) {
    if (b.w_occupied & b.b_occupied) return "the two colours overlap: " + hexText(b.w_occupied & b.b_occupied);
    // The five piece boards of each colour, pawns to queens.
    Bitboard white[5], black[5];
    for (int i = 0; i < 5; ++i) {
        white[i] = b.*board_detail::kindBoards[W_PAWN + i];
        black[i] = b.*board_detail::kindBoards[B_PAWN + i];
    }
    Bitboard seenWhite = 0, seenBlack = 0;
    for (int i = 0; i < 5; ++i) {
        if (white[i] & ~b.w_occupied) return "white piece board " + std::to_string(i) + " outside White's occupancy";
        if (black[i] & ~b.b_occupied) return "black piece board " + std::to_string(i) + " outside Black's occupancy";
        if (white[i] & seenWhite) return "white piece board " + std::to_string(i) + " overlaps another";
        if (black[i] & seenBlack) return "black piece board " + std::to_string(i) + " overlaps another";
        seenWhite |= white[i];
        seenBlack |= black[i];
    }
    Bitboard rl90 = 0, a8h1 = 0, a1h8 = 0;
    for (Square s = 0; s < 64; ++s) {
        if (!(b.occupied() & (Bitboard{1} << s))) continue;
        rl90 |= Bitboard{1} << rl90Index[s];
        a8h1 |= Bitboard{1} << a8h1Index[s];
        a1h8 |= Bitboard{1} << a1h8Index[s];
    }
    if (rl90 != b.occupied_rl90) return "occupied_rl90 is " + hexText(b.occupied_rl90) + ", should be " + hexText(rl90);
    if (a8h1 != b.occupied_a8h1) return "occupied_a8h1 is " + hexText(b.occupied_a8h1) + ", should be " + hexText(a8h1);
    if (a1h8 != b.occupied_a1h8) return "occupied_a1h8 is " + hexText(b.occupied_a1h8) + ", should be " + hexText(a1h8);
    if (b.flags & ~0x1ff) return "flags out of range: " + hexText(static_cast<unsigned>(b.flags));
    const struct {
        std::int32_t right;
        Bitboard rooks;
        Square corner;
        const char* name;
    } corners[4] = {
        {FLAG_W_KINGSIDE, b.w_rook, SQ_H1, "K"},
        {FLAG_W_QUEENSIDE, b.w_rook, SQ_A1, "Q"},
        {FLAG_B_KINGSIDE, b.b_rook, SQ_H8, "k"},
        {FLAG_B_QUEENSIDE, b.b_rook, SQ_A8, "q"},
    };
    for (const auto& c : corners)
        if ((b.flags & c.right) && !(c.rooks & (Bitboard{1} << c.corner)))
            return std::string("castling right ") + c.name + " without its rook in the corner";
    // Squares 0-7 are rank 8, 56-63 rank 1.
    if (b.w_pawn & 0x00000000000000ffULL) return "white pawn on the eighth rank";
    if (b.b_pawn & 0xff00000000000000ULL) return "black pawn on the first rank";
    if (b.history.empty()) return "empty history";
    return "";
}

// A position of a real game: consistent, and each colour has exactly one
// square outside its piece boards, its king.
inline std::string gamePositionFault(const Board& b) {
    const struct {
        const char* name;
        Bitboard king;
    } sides[2] = {{"white", b.whiteKing()}, {"black", b.blackKing()}};
    for (const auto& side : sides)
        if (side.king == 0 || (side.king & (side.king - 1)))
            return std::string(side.name) + " king board is " + hexText(side.king) + ", not one square";
    return consistencyFault(b);
}

// Every field alike: the fifteen bitboards, the flags, the whole history and
// the square masks the board reads; unlike the board's own equality this also
// sees the history. The account names every field that differs, with both
// values.
BOARD_CHECK_UNTRACED inline std::string differenceFault(const Board& expected, const Board& actual) {
    std::string fault;
    for (const NamedBitboard& f : fields())
        if (expected.*f.field != actual.*f.field)
            fault += std::string(f.name) + " is " + hexText(actual.*f.field) + ", was " + hexText(expected.*f.field) +
                     "\n";
    if (expected.flags != actual.flags)
        fault += "flags are " + hexText(static_cast<unsigned>(actual.flags)) + ", were " +
                 hexText(static_cast<unsigned>(expected.flags)) + "\n";
    if (expected.history != actual.history)
        fault += "history is " + historyText(actual) + ", was " + historyText(expected) + "\n";
    if (expected.masks != actual.masks) fault += "the square masks are another table\n";
    return fault;
}

// What a pseudo-legal list must be: each word names a piece of the side to
// move on its origin, a capture takes what stands on the target (an opposing
// piece, or for en passant the pawn beside an empty target), a quiet move
// goes to an empty square, and no word appears twice.
BOARD_CHECK_UNTRACED inline std::string moveListFault(const Board& b, const MoveList& moves) {
    const bool white = b.whiteToMove();
    const Bitboard own = white ? b.w_occupied : b.b_occupied;
    const Bitboard theirs = white ? b.b_occupied : b.w_occupied;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move m = moves[i];
        const Square from = moveFrom(m), to = moveTo(m);
        const std::string what = "move " + hexText(m) + ": ";
        if (!(own & (Bitboard{1} << from))) return what + "origin holds no piece of the side to move";
        if (movePiece(m) != b.pieceAt(from)) return what + "piece field differs from the board";
        if (m & 0x08000000u) return what + "unused bit set";
        if (isEnPassant(m)) {
            const Square victim = white ? to + 8 : to - 8;
            if (!b.isEmpty(to)) return what + "en passant onto an occupied square";
            if (moveCaptured(m) != (white ? B_PAWN : W_PAWN) || b.pieceAt(victim) != moveCaptured(m))
                return what + "en passant without the opposing pawn beside it";
        } else if (isCapture(m)) {
            if (!(theirs & (Bitboard{1} << to))) return what + "capture of no opposing piece";
            if (moveCaptured(m) != b.pieceAt(to)) return what + "captured field differs from the board";
        } else {
            if (!b.isEmpty(to)) return what + "quiet move onto an occupied square";
            if (moveCaptured(m) != EMPTY) return what + "captured kind on a quiet move";
        }
        if (isPromotion(m)) {
            const PieceKind p = movePromoted(m);
            const PieceKind lo = white ? W_KNIGHT : B_KNIGHT, hi = white ? W_QUEEN : B_QUEEN;
            if (movePiece(m) != (white ? W_PAWN : B_PAWN) || p < lo || p > hi) return what + "bad promotion";
        } else if (movePromoted(m) != EMPTY) {
            return what + "promoted kind without promotion mark";
        }
    }
    std::vector<Move> sorted(moves.begin(), moves.end());
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] == sorted[i - 1]) return "move " + hexText(sorted[i]) + ": generated twice";
    return "";
}

}  // namespace board_check
