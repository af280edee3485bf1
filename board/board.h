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

// Make and unmake are inlined into the search's loops, where they run once
// per move tried.
#if defined(__GNUC__)
#define BOARD_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define BOARD_ALWAYS_INLINE inline
#endif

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

    // The boards of one colour, the one way to them: the piece board of the
    // piece a white kind names (W_PAWN .. W_QUEEN; Black's is the kind
    // BLACK_OFFSET higher), the colour's occupancy and its king. With the
    // colour known when compiling, each is the field itself.
    inline const Bitboard& pieces(bool white, PieceKind whiteKind) const;
    inline Bitboard& pieces(bool white, PieceKind whiteKind);
    const Bitboard& occupancy(bool white) const { return white ? w_occupied : b_occupied; }
    Bitboard& occupancy(bool white) { return white ? w_occupied : b_occupied; }
    inline Bitboard king(bool white) const;
    Bitboard whiteKing() const { return king(true); }
    Bitboard blackKing() const { return king(false); }
    // 0, or the from-square of the pawn whose double step was the last move.
    int lastDoubleStep() const { return history.back(); }

    void setPositionWithString(const char* text);
    // The history entry that the double step named by a FEN's en passant
    // field would have left (its origin square), when this board, loaded
    // from that text, bears the field out; otherwise 0.
    std::uint8_t doubleStepNamedBy(const char* text) const;
    inline void addPiece(PieceKind k, Square s);
    // Both run once per node of the search, so they are defined inline, in
    // board/make_move.h, which whoever plays moves includes.
    inline void doMove(Move m);
    inline void undoMove(Move m);
    // The same for a move of the given colour's piece (a word whose moving
    // kind is of that colour), without the dispatch on the colour.
    template <bool White> BOARD_ALWAYS_INLINE void doMoveOf(Move m);
    template <bool White> BOARD_ALWAYS_INLINE void undoMoveOf(Move m);
    void show() const;

    // Maintenance primitives of make and unmake.
    void removeWhiteAt(Square s) { removeOf(true, masks[s]); }
    void removeBlackAt(Square s) { removeOf(false, masks[s]); }
    inline void setRotatedAt(Square s);
    inline void toggleRotatedAt(Square s);
    // A king lifted off its square, or put back on it: the king has no piece
    // board, so its colour's occupancy and the rotated boards are all it
    // changes. Lifting and putting back leave the board as it was.
    void toggleKingAt(bool white, Square s) {
        occupancy(white) ^= masks[s];
        toggleRotatedAt(s);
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

private:
    // A piece of the colour taken off the squares of the mask (one square).
    void removeOf(bool white, Bitboard m) {
        const Bitboard keep = ~m;
        occupancy(white) ^= m;
        pieces(white, W_PAWN) &= keep;
        pieces(white, W_KNIGHT) &= keep;
        pieces(white, W_BISHOP) &= keep;
        pieces(white, W_ROOK) &= keep;
        pieces(white, W_QUEEN) &= keep;
    }

    struct MoveEnds {
        Square from, to;
        Bitboard mf, mt;
    };
    inline MoveEnds endsOf(Move m) const;
    template <bool White> inline void landOn(Move m, Square from, Square to, Bitboard mt);
    inline void leaveAgain(Move m, Square from, Square to);
    // One case of make and unmake each: a knight, bishop, rook or queen on
    // its piece board; a pawn; a king. The pawn's make returns the history
    // entry of the move.
    template <bool White> inline void playPiece(Bitboard& kind, Move m);
    template <bool White> inline void takeBackPiece(Bitboard& kind, Move m);
    template <bool White> inline std::uint8_t playPawn(Move m);
    template <bool White> inline void takeBackPawn(Move m);
    template <bool White> inline void playKing(Move m);
    template <bool White> inline void takeBackKing(Move m);
    template <bool White> static inline bool castlingRook(Square from, Square to, Square& corner, Square& beside);
    template <bool White> inline void jumpRook(Square from, Square to);
    // The piece board of a kind that has one (not a king).
    inline Bitboard& pieceBoard(PieceKind k);
    // Every bitboard emptied, before a position is placed.
    void clearBitboards();

    // The rare paths of addPiece, make and unmake, kept out of line: they
    // print.
    void unknownPieceInAddPiece();
    void unknownPieceInDoMove(Move m);
    void unknownPieceInUndoMove();
    void unknownPromotion();
};

namespace board_detail {

// The one way from a piece kind to its bitboard: the piece board of each
// kind, none for the kings (found from the occupancy) and the values that are
// no kind.
inline constexpr Bitboard Board::*kindBoards[16] = {
    nullptr,        &Board::w_pawn, &Board::w_knight, &Board::w_bishop, &Board::w_rook, &Board::w_queen,
    nullptr,        &Board::b_pawn, &Board::b_knight, &Board::b_bishop, &Board::b_rook, &Board::b_queen,
    nullptr,        nullptr,        nullptr,          nullptr,
};

// All fifteen bitboards of a board with their names, in the order they are
// declared: what is compared, emptied and checked field by field.
struct NamedBitboard {
    const char* name;
    Bitboard Board::*field;
};
inline constexpr NamedBitboard allBitboards[15] = {
    {"w_occupied", &Board::w_occupied},       {"b_occupied", &Board::b_occupied},
    {"occupied_rl90", &Board::occupied_rl90}, {"occupied_a8h1", &Board::occupied_a8h1},
    {"occupied_a1h8", &Board::occupied_a1h8}, {"w_pawn", &Board::w_pawn},
    {"w_knight", &Board::w_knight},           {"w_bishop", &Board::w_bishop},
    {"w_rook", &Board::w_rook},               {"w_queen", &Board::w_queen},
    {"b_pawn", &Board::b_pawn},               {"b_knight", &Board::b_knight},
    {"b_bishop", &Board::b_bishop},           {"b_rook", &Board::b_rook},
    {"b_queen", &Board::b_queen},
};

// The bits of each square in the three rotated boards, so that updating them
// needs no variable shift (a 64-bit shift is several instructions on 32-bit
// x86); the same bits as rl90Index, a8h1Index and a1h8Index give.
struct RotatedBits {
    Bitboard rl90, a8h1, a1h8;
};
struct RotatedTable {
    RotatedBits bits[64];
};
constexpr RotatedTable buildRotatedTable() {
    RotatedTable t{};
    for (int s = 0; s < 64; ++s)
        t.bits[s] = {Bitboard{1} << rl90Index[s], Bitboard{1} << a8h1Index[s], Bitboard{1} << a1h8Index[s]};
    return t;
}
inline constexpr RotatedTable rotated = buildRotatedTable();

}  // namespace board_detail

inline Bitboard& Board::pieceBoard(PieceKind k) { return this->*board_detail::kindBoards[k]; }

inline const Bitboard& Board::pieces(bool white, PieceKind whiteKind) const {
    return this->*board_detail::kindBoards[kindOfColour(white, whiteKind)];
}
inline Bitboard& Board::pieces(bool white, PieceKind whiteKind) {
    return this->*board_detail::kindBoards[kindOfColour(white, whiteKind)];
}
inline Bitboard Board::king(bool white) const {
    return occupancy(white) ^ pieces(white, W_PAWN) ^ pieces(white, W_KNIGHT) ^ pieces(white, W_BISHOP) ^
           pieces(white, W_ROOK) ^ pieces(white, W_QUEEN);
}

inline void Board::setRotatedAt(Square s) {
    const board_detail::RotatedBits& r = board_detail::rotated.bits[s];
    occupied_rl90 |= r.rl90;
    occupied_a8h1 |= r.a8h1;
    occupied_a1h8 |= r.a1h8;
}

inline void Board::toggleRotatedAt(Square s) {
    const board_detail::RotatedBits& r = board_detail::rotated.bits[s];
    occupied_rl90 ^= r.rl90;
    occupied_a8h1 ^= r.a8h1;
    occupied_a1h8 ^= r.a1h8;
}

// A piece placed on an empty square: its piece board (none for a king), its
// colour's occupancy and the rotated boards. Nothing for kind 0; an error
// text for a value that is no kind.
inline void Board::addPiece(PieceKind k, Square s) {
    if (k == EMPTY) return;
    if (static_cast<unsigned>(k) > B_KING) {
        unknownPieceInAddPiece();
        return;
    }
    const Bitboard m = masks[s];
    if (Bitboard Board::*kind = board_detail::kindBoards[k]) this->*kind |= m;
    occupancy(k <= W_KING) |= m;
    setRotatedAt(s);
}
