#pragma once
// One chess position as bitboards: an occupancy board per colour, three
// rotated occupancy boards of all pieces (file-major, a8-h1 diagonals, a1-h8
// diagonals) so that a sliding piece's line can be cut out with one shift,
// a board per piece kind except the kings, a flags word and a history of one
// byte per move played.
//
// The king of a colour is the one square of its occupancy that lies in none
// of its five piece boards.
#include <cstdint>
#include <vector>

#include "board/bit_tables.h"
#include "board/move.h"
#include "board/square.h"

// flags: bits 0-3 the en passant file read from a FEN (1 = a .. 8 = h; moves
// never change it and the generator never reads it), then side and rights.
constexpr std::int32_t FLAG_EP_FILE = 0x0f;
constexpr std::int32_t FLAG_WHITE_TO_MOVE = 0x10;
constexpr std::int32_t FLAG_B_KINGSIDE = 0x20;
constexpr std::int32_t FLAG_B_QUEENSIDE = 0x40;
constexpr std::int32_t FLAG_W_KINGSIDE = 0x80;
constexpr std::int32_t FLAG_W_QUEENSIDE = 0x100;

extern const char* const startPositionFen;

class Board {
public:
    explicit Board(const char* fen);
    Board(const Board&) = default;
    Board& operator=(const Board&) = default;
    ~Board() = default;

    // Same pieces, side to move, rights and FEN en passant file; the history
    // is not compared.
    bool operator==(const Board& other) const;
    bool operator!=(const Board& other) const { return !(*this == other); }

    PieceKind pieceAt(Square s) const;
    bool isEmpty(Square s) const { return !((w_occupied | b_occupied) & masks[s]); }
    bool whiteToMove() const { return (flags & FLAG_WHITE_TO_MOVE) != 0; }
    Bitboard occupied() const { return w_occupied | b_occupied; }
    Bitboard whiteKing() const { return w_occupied ^ w_pawn ^ w_knight ^ w_bishop ^ w_rook ^ w_queen; }
    Bitboard blackKing() const { return b_occupied ^ b_pawn ^ b_knight ^ b_bishop ^ b_rook ^ b_queen; }
    // 0, or the from-square of the pawn whose double step was the last move.
    int lastDoubleStep() const { return history.back(); }

    void setPositionWithString(const char* text);
    void addPiece(PieceKind k, Square s);
    void doMove(Move m);
    void undoMove(Move m);
    void show() const;

    // Maintenance primitives of make and unmake.
    void removeWhiteAt(Square s) {
        const Bitboard keep = ~masks[s];
        w_occupied ^= masks[s];
        w_pawn &= keep; w_knight &= keep; w_bishop &= keep; w_rook &= keep; w_queen &= keep;
    }
    void removeBlackAt(Square s) {
        const Bitboard keep = ~masks[s];
        b_occupied ^= masks[s];
        b_pawn &= keep; b_knight &= keep; b_bishop &= keep; b_rook &= keep; b_queen &= keep;
    }
    void setRotatedAt(Square s) {
        occupied_rl90 |= Bitboard{1} << rl90Index[s];
        occupied_a8h1 |= Bitboard{1} << a8h1Index[s];
        occupied_a1h8 |= Bitboard{1} << a1h8Index[s];
    }
    void toggleRotatedAt(Square s) {
        occupied_rl90 ^= Bitboard{1} << rl90Index[s];
        occupied_a8h1 ^= Bitboard{1} << a8h1Index[s];
        occupied_a1h8 ^= Bitboard{1} << a1h8Index[s];
    }

    Bitboard w_occupied = 0;
    Bitboard b_occupied = 0;
    Bitboard occupied_rl90 = 0;
    Bitboard occupied_a8h1 = 0;
    Bitboard occupied_a1h8 = 0;
    Bitboard w_pawn = 0, w_knight = 0, w_bishop = 0, w_rook = 0, w_queen = 0;
    Bitboard b_pawn = 0, b_knight = 0, b_bishop = 0, b_rook = 0, b_queen = 0;
    std::int32_t flags = 0;
    // Used as a stack: one entry from construction, one per move played.
    std::vector<std::uint8_t> history;
    const Bitboard* masks;
};
