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
    // Both run once per node of the search, so they are defined inline below.
    inline void doMove(Move m);
    inline void undoMove(Move m);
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
    // The rare paths of make and unmake, kept out of line: they print.
    void unknownPieceInDoMove(Move m);
    void unknownPieceInUndoMove();
    void unknownPromotion();
    // addPiece for the kinds that put a piece on a board, without its error
    // path (the same bits as addPiece).
    inline void putPiece(PieceKind k, Square s);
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

// The rook's corner and target square of a castling king move, or none.
struct RookJump {
    Square from, to;
};
inline RookJump castlingRook(PieceKind piece, Square from, Square to) {
    if (piece == W_KING && from == SQ_E1) {
        if (to == SQ_G1) return {SQ_H1, SQ_F1};
        if (to == SQ_C1) return {SQ_A1, SQ_D1};
    } else if (piece == B_KING && from == SQ_E8) {
        if (to == SQ_G8) return {SQ_H8, SQ_F8};
        if (to == SQ_C8) return {SQ_A8, SQ_D8};
    }
    return {-1, -1};
}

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

inline void Board::putPiece(PieceKind k, Square s) {
    const Bitboard m = masks[s];
    if (Bitboard Board::*kind = board_detail::kindBoards[k]) this->*kind |= m;
    (k <= W_KING ? w_occupied : b_occupied) |= m;
    setRotatedAt(s);
}

// Playing a move. The word is trusted completely: the captured kind, the
// rights it removes and the en passant mark all come from it, so nothing is
// looked up on the board. A dispatch on the moving kind, then a few XORs and
// ORs; the order of the updates within a case does not matter, since each
// touches its own bits.
inline void Board::doMove(Move m) {
    using namespace board_detail;
    const PieceKind piece = movePiece(m);
    if (piece == EMPTY || piece > B_KING) {
        unknownPieceInDoMove(m);
        return;
    }
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    const bool white = piece <= W_KING;
    const bool pawn = piece == W_PAWN || piece == B_PAWN;
    const bool promotion = pawn && isPromotion(m);
    flags &= ~rightsRemovedBy(m);
    // Own occupancy: from F to T, whatever moves.
    Bitboard& own = white ? w_occupied : b_occupied;
    own = (own ^ mf) | mt;

    if (promotion) {
        (white ? w_pawn : b_pawn) ^= mf;
        const PieceKind promoted = movePromoted(m);
        const PieceKind base = white ? W_PAWN : B_PAWN;
        if (promoted > base && promoted < base + 5)
            this->*kindBoards[promoted] |= mt;
        else
            unknownPromotion();
    } else if (Bitboard Board::*kind = kindBoards[piece]) {
        Bitboard& x = this->*kind;
        x = (x ^ mf) | mt;
    }

    std::uint8_t doubleStep = 0;
    if (isCapture(m)) {
        // The captured piece stands on T, or beside it for en passant.
        Square victim = to;
        const bool enPassant = pawn && !promotion && isEnPassant(m);
        if (enPassant) victim = white ? to + 8 : to - 8;
        white ? removeBlackAt(victim) : removeWhiteAt(victim);
        toggleRotatedAt(from);
        if (enPassant) {
            toggleRotatedAt(victim);
            setRotatedAt(to);
        }
    } else {
        if (piece == W_KING || piece == B_KING) {
            const RookJump rook = castlingRook(piece, from, to);
            if (rook.from >= 0) {
                Bitboard& rooks = white ? w_rook : b_rook;
                own = (own ^ masks[rook.from]) | masks[rook.to];
                rooks = (rooks ^ masks[rook.from]) | masks[rook.to];
                toggleRotatedAt(rook.from);
                setRotatedAt(rook.to);
            }
        } else if (pawn && !promotion && (white ? from - to : to - from) == 16) {
            doubleStep = static_cast<std::uint8_t>(from);
        }
        toggleRotatedAt(from);
        setRotatedAt(to);
    }
    history.push_back(doubleStep);
    flags ^= FLAG_WHITE_TO_MOVE;
}

// Taking a move back: the exact reverse of doMove, given the same word.
inline void Board::undoMove(Move m) {
    using namespace board_detail;
    history.pop_back();
    flags |= rightsRemovedBy(m);
    flags ^= FLAG_WHITE_TO_MOVE;
    const PieceKind piece = movePiece(m);
    if (piece == EMPTY || piece > B_KING) {
        unknownPieceInUndoMove();
        return;
    }
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    const bool white = piece <= W_KING;
    const bool pawn = piece == W_PAWN || piece == B_PAWN;
    Bitboard& own = white ? w_occupied : b_occupied;
    Bitboard Board::*const kind = kindBoards[piece];

    if (pawn && isPromotion(m)) {
        own |= mf;
        white ? removeWhiteAt(to) : removeBlackAt(to);
        this->*kind |= mf;
        if (isCapture(m))
            addPiece(moveCaptured(m), to);
        else
            toggleRotatedAt(to);
        setRotatedAt(from);
        return;
    }
    own = (own ^ mt) | mf;
    if (kind) {
        Bitboard& x = this->*kind;
        x = (x ^ mt) | mf;
    }
    if (!isCapture(m)) {
        if (!kind) {
            const RookJump rook = castlingRook(piece, from, to);
            if (rook.from >= 0) {
                Bitboard& rooks = white ? w_rook : b_rook;
                own = (own ^ masks[rook.to]) | masks[rook.from];
                rooks = (rooks ^ masks[rook.to]) | masks[rook.from];
                toggleRotatedAt(rook.to);
                setRotatedAt(rook.from);
            }
        }
        toggleRotatedAt(to);
        setRotatedAt(from);
        return;
    }
    const PieceKind captured = moveCaptured(m);
    if (pawn && isEnPassant(m)) {
        const Square victim = white ? to + 8 : to - 8;
        if (captured != EMPTY && captured <= B_KING)
            putPiece(captured, victim);
        else
            addPiece(captured, victim);
        setRotatedAt(victim);
        setRotatedAt(from);
        toggleRotatedAt(to);
        return;
    }
    if (captured != EMPTY && captured <= B_KING)
        putPiece(captured, to);
    else
        addPiece(captured, to);
    setRotatedAt(from);
}
