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
    Bitboard whiteKing() const { return w_occupied ^ w_pawn ^ w_knight ^ w_bishop ^ w_rook ^ w_queen; }
    Bitboard blackKing() const { return b_occupied ^ b_pawn ^ b_knight ^ b_bishop ^ b_rook ^ b_queen; }
    // 0, or the from-square of the pawn whose double step was the last move.
    int lastDoubleStep() const { return history.back(); }

    void setPositionWithString(const char* text);
    // The history entry that the double step named by a FEN's en passant
    // field would have left (its origin square), when this board, loaded
    // from that text, bears the field out; otherwise 0.
    std::uint8_t doubleStepNamedBy(const char* text) const;
    void addPiece(PieceKind k, Square s);
    // Both run once per node of the search, so they are defined inline below.
    inline void doMove(Move m);
    inline void undoMove(Move m);
    // The same for a move of the given colour's piece (a word whose moving
    // kind is of that colour), without the dispatch on the colour.
    template <bool White> BOARD_ALWAYS_INLINE void doMoveOf(Move m);
    template <bool White> BOARD_ALWAYS_INLINE void undoMoveOf(Move m);
    void show() const;

    // Maintenance primitives of make and unmake.
    void removeWhiteAt(Square s) { removeWhite(masks[s]); }
    void removeBlackAt(Square s) { removeBlack(masks[s]); }
    inline void setRotatedAt(Square s);
    inline void toggleRotatedAt(Square s);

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
    // removeWhiteAt and removeBlackAt by the square's mask.
    void removeWhite(Bitboard m) {
        const Bitboard keep = ~m;
        w_occupied ^= m;
        w_pawn &= keep; w_knight &= keep; w_bishop &= keep; w_rook &= keep; w_queen &= keep;
    }
    void removeBlack(Bitboard m) {
        const Bitboard keep = ~m;
        b_occupied ^= m;
        b_pawn &= keep; b_knight &= keep; b_bishop &= keep; b_rook &= keep; b_queen &= keep;
    }
    template <bool White> Bitboard& own() { return White ? w_occupied : b_occupied; }
    template <bool White> void removeTheirs(Bitboard m) { White ? removeBlack(m) : removeWhite(m); }

    // One case of make and unmake each: a knight, bishop, rook or queen on
    // its piece board; a pawn; a king. The pawn's make returns the history
    // entry of the move.
    template <bool White> inline void playPiece(Bitboard& kind, Move m);
    template <bool White> inline void takeBackPiece(Bitboard& kind, Move m);
    template <bool White> inline std::uint8_t playPawn(Move m);
    template <bool White> inline void takeBackPawn(Move m);
    template <bool White> inline void playKing(Move m);
    template <bool White> inline void takeBackKing(Move m);
    // A captured piece put back (the same bits as addPiece).
    inline void putBack(PieceKind k, Square s);

    // The rare paths of make and unmake, kept out of line: they print.
    void unknownPieceInDoMove(Move m);
    void unknownPieceInUndoMove();
    void unknownPromotion();
};

namespace board_detail {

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

// The flags bits named by the rights-lost bits 22-25 of a move word, indexed
// by those four bits: bit 0 White queen side, 1 White king side, 2 Black queen
// side, 3 Black king side.
inline constexpr std::int32_t rightsOfLostBits[16] = {
    0x000, 0x100, 0x080, 0x180, 0x040, 0x140, 0x0c0, 0x1c0,
    0x020, 0x120, 0x0a0, 0x1a0, 0x060, 0x160, 0x0e0, 0x1e0,
};
inline std::int32_t rightsRemovedBy(Move m) { return rightsOfLostBits[(m >> 22) & 15]; }

// The piece board of each kind, none for the kings and the values that are
// no kind.
inline constexpr Bitboard Board::*kindBoards[16] = {
    nullptr,        &Board::w_pawn, &Board::w_knight, &Board::w_bishop, &Board::w_rook, &Board::w_queen,
    nullptr,        &Board::b_pawn, &Board::b_knight, &Board::b_bishop, &Board::b_rook, &Board::b_queen,
    nullptr,        nullptr,        nullptr,          nullptr,
};

}  // namespace board_detail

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

inline void Board::putBack(PieceKind k, Square s) {
    if (k == EMPTY || k > B_KING) {
        addPiece(k, s);  // nothing for 0, the error text for no kind
        return;
    }
    const Bitboard m = masks[s];
    if (Bitboard Board::*kind = board_detail::kindBoards[k]) this->*kind |= m;
    (k <= W_KING ? w_occupied : b_occupied) |= m;
    setRotatedAt(s);
}

// Playing a move. The word is trusted completely: the captured kind, the
// rights it removes and the en passant mark all come from it, so nothing is
// looked up on the board. A dispatch on the moving kind, then a few XORs and
// ORs; the order of the updates within a case does not matter, since each
// touches its own bits. "Move X from F to T" is X := (X ^ F) | T.

template <bool White> inline void Board::playPiece(Bitboard& kind, Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    own<White>() = (own<White>() ^ mf) | mt;
    kind = (kind ^ mf) | mt;
    if (isCapture(m)) {
        removeTheirs<White>(mt);
        toggleRotatedAt(from);
    } else {
        toggleRotatedAt(from);
        setRotatedAt(to);
    }
}

template <bool White> inline std::uint8_t Board::playPawn(Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    Bitboard& pawns = White ? w_pawn : b_pawn;
    own<White>() = (own<White>() ^ mf) | mt;
    if (isPromotion(m)) {
        pawns ^= mf;
        const PieceKind promoted = movePromoted(m);
        const PieceKind knight = White ? W_KNIGHT : B_KNIGHT;
        if (promoted >= knight && promoted < knight + 4)
            this->*board_detail::kindBoards[promoted] |= mt;
        else
            unknownPromotion();
        if (isCapture(m)) {
            removeTheirs<White>(mt);
            toggleRotatedAt(from);
        } else {
            toggleRotatedAt(from);
            setRotatedAt(to);
        }
        return 0;
    }
    pawns = (pawns ^ mf) | mt;
    if (!isCapture(m)) {
        toggleRotatedAt(from);
        setRotatedAt(to);
        return (White ? from - to : to - from) == 16 ? static_cast<std::uint8_t>(from) : 0;
    }
    if (isEnPassant(m)) {
        // The captured pawn stands beside the target, on the square passed.
        const Square e = White ? to + 8 : to - 8;
        removeTheirs<White>(masks[e]);
        toggleRotatedAt(e);
        toggleRotatedAt(from);
        setRotatedAt(to);
        return 0;
    }
    removeTheirs<White>(mt);
    toggleRotatedAt(from);
    return 0;
}

template <bool White> inline void Board::playKing(Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    if (isCapture(m)) {
        own<White>() = (own<White>() ^ mf) | mt;
        removeTheirs<White>(mt);
        toggleRotatedAt(from);
        return;
    }
    // Castling: the king two files from e1 or e8; the rook jumps first.
    constexpr Square home = White ? SQ_E1 : SQ_E8;
    if (from == home && (to == home - 2 || to == home + 2)) {
        const Square corner = to == home - 2 ? home - 3 : home + 4;
        const Square rookTo = to == home - 2 ? home - 1 : home + 1;
        Bitboard& rooks = White ? w_rook : b_rook;
        own<White>() = (own<White>() ^ masks[corner]) | masks[rookTo];
        rooks = (rooks ^ masks[corner]) | masks[rookTo];
        toggleRotatedAt(corner);
        setRotatedAt(rookTo);
    }
    own<White>() = (own<White>() ^ mf) | mt;
    toggleRotatedAt(from);
    setRotatedAt(to);
}

template <bool White> BOARD_ALWAYS_INLINE void Board::doMoveOf(Move m) {
    std::uint8_t entry = 0;
    switch (movePiece(m) - (White ? 0 : BLACK_OFFSET)) {
        case W_PAWN: entry = playPawn<White>(m); break;
        case W_KNIGHT: playPiece<White>(White ? w_knight : b_knight, m); break;
        case W_BISHOP: playPiece<White>(White ? w_bishop : b_bishop, m); break;
        case W_ROOK: playPiece<White>(White ? w_rook : b_rook, m); break;
        case W_QUEEN: playPiece<White>(White ? w_queen : b_queen, m); break;
        case W_KING: playKing<White>(m); break;
        default: unknownPieceInDoMove(m); return;
    }
    history.push_back(entry);
    flags = (flags & ~board_detail::rightsRemovedBy(m)) ^ FLAG_WHITE_TO_MOVE;
}

inline void Board::doMove(Move m) {
    if (movePiece(m) <= W_KING)
        doMoveOf<true>(m);  // kind 0 (no piece) reaches the error path there
    else
        doMoveOf<false>(m);
}

// Taking a move back: the exact reverse of doMove, given the same word.
// "Move X back from T to F" is X := (X ^ T) | F.

template <bool White> inline void Board::takeBackPiece(Bitboard& kind, Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    own<White>() = (own<White>() ^ mt) | mf;
    kind = (kind ^ mt) | mf;
    if (isCapture(m)) {
        putBack(moveCaptured(m), to);
        setRotatedAt(from);
    } else {
        toggleRotatedAt(to);
        setRotatedAt(from);
    }
}

template <bool White> inline void Board::takeBackPawn(Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    Bitboard& pawns = White ? w_pawn : b_pawn;
    if (isPromotion(m)) {
        own<White>() |= mf;
        White ? removeWhite(mt) : removeBlack(mt);  // the promoted piece goes
        pawns |= mf;
        if (isCapture(m))
            putBack(moveCaptured(m), to);
        else
            toggleRotatedAt(to);
        setRotatedAt(from);
        return;
    }
    own<White>() = (own<White>() ^ mt) | mf;
    pawns = (pawns ^ mt) | mf;
    if (!isCapture(m)) {
        toggleRotatedAt(to);
        setRotatedAt(from);
    } else if (isEnPassant(m)) {
        const Square e = White ? to + 8 : to - 8;
        putBack(moveCaptured(m), e);
        setRotatedAt(e);
        setRotatedAt(from);
        toggleRotatedAt(to);
    } else {
        putBack(moveCaptured(m), to);
        setRotatedAt(from);
    }
}

template <bool White> inline void Board::takeBackKing(Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    own<White>() = (own<White>() ^ mt) | mf;
    if (isCapture(m)) {
        putBack(moveCaptured(m), to);
        setRotatedAt(from);
        return;
    }
    constexpr Square home = White ? SQ_E1 : SQ_E8;
    if (from == home && (to == home - 2 || to == home + 2)) {
        const Square corner = to == home - 2 ? home - 3 : home + 4;
        const Square rookTo = to == home - 2 ? home - 1 : home + 1;
        Bitboard& rooks = White ? w_rook : b_rook;
        own<White>() = (own<White>() ^ masks[rookTo]) | masks[corner];
        rooks = (rooks ^ masks[rookTo]) | masks[corner];
        toggleRotatedAt(rookTo);
        setRotatedAt(corner);
    }
    toggleRotatedAt(to);
    setRotatedAt(from);
}

template <bool White> BOARD_ALWAYS_INLINE void Board::undoMoveOf(Move m) {
    history.pop_back();
    flags = (flags | board_detail::rightsRemovedBy(m)) ^ FLAG_WHITE_TO_MOVE;
    switch (movePiece(m) - (White ? 0 : BLACK_OFFSET)) {
        case W_PAWN: takeBackPawn<White>(m); break;
        case W_KNIGHT: takeBackPiece<White>(White ? w_knight : b_knight, m); break;
        case W_BISHOP: takeBackPiece<White>(White ? w_bishop : b_bishop, m); break;
        case W_ROOK: takeBackPiece<White>(White ? w_rook : b_rook, m); break;
        case W_QUEEN: takeBackPiece<White>(White ? w_queen : b_queen, m); break;
        case W_KING: takeBackKing<White>(m); break;
        default: unknownPieceInUndoMove(); break;
    }
}

inline void Board::undoMove(Move m) {
    if (movePiece(m) <= W_KING)
        undoMoveOf<true>(m);
    else
        undoMoveOf<false>(m);
}
