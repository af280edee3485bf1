#pragma once
// Test helpers for boards: the invariants every consistent board keeps, and a
// comparison of two boards field by field (all fifteen bitboards, the flags
// and the whole history), with a readable account of what differs.
//
//   EXPECT_TRUE(boardIsConsistent(board));
//   EXPECT_TRUE(sameBoardState(before, board));
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/square.h"

namespace board_test {

inline std::string hex64(Bitboard x) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(x));
    return text;
}

inline std::string historyText(const Board& b) {
    std::string text = "[";
    for (std::size_t i = 0; i < b.history.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(b.history[i]);
    }
    return text + "]";
}

struct NamedBitboard {
    const char* name;
    Bitboard Board::*field;
};

// The fifteen bitboards in the order the board declares them.
inline const std::array<NamedBitboard, 15>& boardFields() {
    static const std::array<NamedBitboard, 15> fields = {{
        {"w_occupied", &Board::w_occupied},       {"b_occupied", &Board::b_occupied},
        {"occupied_rl90", &Board::occupied_rl90}, {"occupied_a8h1", &Board::occupied_a8h1},
        {"occupied_a1h8", &Board::occupied_a1h8}, {"w_pawn", &Board::w_pawn},
        {"w_knight", &Board::w_knight},           {"w_bishop", &Board::w_bishop},
        {"w_rook", &Board::w_rook},               {"w_queen", &Board::w_queen},
        {"b_pawn", &Board::b_pawn},               {"b_knight", &Board::b_knight},
        {"b_bishop", &Board::b_bishop},           {"b_rook", &Board::b_rook},
        {"b_queen", &Board::b_queen},
    }};
    return fields;
}

}  // namespace board_test

// The four invariants of a consistent board:
//  1. the colours are disjoint, and each colour's five piece boards are
//     pairwise disjoint and inside that colour's occupancy;
//  2. each colour has exactly one square outside its piece boards (its king);
//  3. each rotated board has the bit of square s set exactly when s is
//     occupied;
//  4. the history is not empty.
inline ::testing::AssertionResult boardIsConsistent(const Board& b) {
    using board_test::hex64;
    if (b.w_occupied & b.b_occupied)
        return ::testing::AssertionFailure() << "both colours on " << hex64(b.w_occupied & b.b_occupied);

    struct Side {
        const char* name;
        Bitboard occupied;
        Bitboard pieces[5];
    };
    const Side sides[2] = {
        {"white", b.w_occupied, {b.w_pawn, b.w_knight, b.w_bishop, b.w_rook, b.w_queen}},
        {"black", b.b_occupied, {b.b_pawn, b.b_knight, b.b_bishop, b.b_rook, b.b_queen}},
    };
    for (const Side& side : sides) {
        Bitboard all = 0;
        for (int i = 0; i < 5; ++i) {
            if (all & side.pieces[i])
                return ::testing::AssertionFailure() << side.name << " piece boards overlap on "
                                                     << hex64(all & side.pieces[i]);
            all |= side.pieces[i];
        }
        if (all & ~side.occupied)
            return ::testing::AssertionFailure() << side.name << " pieces outside their occupancy: "
                                                 << hex64(all & ~side.occupied);
        const Bitboard king = side.occupied & ~all;
        if (king == 0 || (king & (king - 1)))
            return ::testing::AssertionFailure() << side.name << " king board is " << hex64(king)
                                                 << ", not one square";
    }

    const Bitboard occupied = b.w_occupied | b.b_occupied;
    Bitboard rl90 = 0, a8h1 = 0, a1h8 = 0;
    for (Square s = 0; s < 64; ++s) {
        if (!(occupied >> s & 1)) continue;
        rl90 |= Bitboard{1} << rl90Index[s];
        a8h1 |= Bitboard{1} << a8h1Index[s];
        a1h8 |= Bitboard{1} << a1h8Index[s];
    }
    if (b.occupied_rl90 != rl90)
        return ::testing::AssertionFailure() << "occupied_rl90 " << hex64(b.occupied_rl90) << ", occupancy gives "
                                             << hex64(rl90);
    if (b.occupied_a8h1 != a8h1)
        return ::testing::AssertionFailure() << "occupied_a8h1 " << hex64(b.occupied_a8h1) << ", occupancy gives "
                                             << hex64(a8h1);
    if (b.occupied_a1h8 != a1h8)
        return ::testing::AssertionFailure() << "occupied_a1h8 " << hex64(b.occupied_a1h8) << ", occupancy gives "
                                             << hex64(a1h8);

    if (b.history.empty()) return ::testing::AssertionFailure() << "history is empty";
    return ::testing::AssertionSuccess();
}

// Every bitboard, the flags and the history entry by entry; unlike the
// board's own equality this also sees the history.
inline ::testing::AssertionResult sameBoardState(const Board& expected, const Board& actual) {
    using board_test::hex64;
    bool same = true;
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const auto& f : board_test::boardFields()) {
        if (expected.*f.field != actual.*f.field) {
            failure << f.name << ": expected " << hex64(expected.*f.field) << ", actual " << hex64(actual.*f.field)
                    << "\n";
            same = false;
        }
    }
    if (expected.flags != actual.flags) {
        char text[64];
        std::snprintf(text, sizeof text, "flags: expected 0x%x, actual 0x%x\n", static_cast<unsigned>(expected.flags),
                      static_cast<unsigned>(actual.flags));
        failure << text;
        same = false;
    }
    if (expected.history != actual.history) {
        failure << "history: expected " << board_test::historyText(expected) << ", actual "
                << board_test::historyText(actual) << "\n";
        same = false;
    }
    return same ? ::testing::AssertionSuccess() : failure;
}
