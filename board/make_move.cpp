// Playing a move and taking it back. Both trust the word completely: the
// captured kind, the rights it removes and the en passant mark all come from
// it, so neither looks at the board to find anything. Each is one dispatch on
// the moving kind followed by a few XORs and ORs.
#include "board/board.h"
#include "platform/platform.h"

namespace {

// The flags bits named by the rights-lost bits 22-25 of a move word, indexed
// by those four bits: bit 0 White queen side, 1 White king side, 2 Black queen
// side, 3 Black king side.
constexpr std::int32_t rightsOfLostBits[16] = {
    0x000, 0x100, 0x080, 0x180, 0x040, 0x140, 0x0c0, 0x1c0,
    0x020, 0x120, 0x0a0, 0x1a0, 0x060, 0x160, 0x0e0, 0x1e0,
};

inline std::int32_t rightsRemovedBy(Move m) { return rightsOfLostBits[(m >> 22) & 15]; }

// The rook's corner and target square for a castling king move, or -1.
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

}  // namespace

void Board::doMove(Move m) {
    history.push_back(0);
    flags &= ~rightsRemovedBy(m);

    const PieceKind piece = movePiece(m);
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    const bool white = piece <= W_KING;
    Bitboard& own = white ? w_occupied : b_occupied;
    auto removeOpposingAt = [&](Square s) { white ? removeBlackAt(s) : removeWhiteAt(s); };
    auto moveBits = [&](Bitboard& x) { x = (x ^ mf) | mt; };

    switch (piece) {
        case W_PAWN:
        case B_PAWN: {
            Bitboard& pawns = white ? w_pawn : b_pawn;
            if (isPromotion(m)) {
                moveBits(own);
                pawns ^= mf;
                switch (movePromoted(m) - (white ? 0 : BLACK_OFFSET)) {
                    case W_KNIGHT: (white ? w_knight : b_knight) |= mt; break;
                    case W_BISHOP: (white ? w_bishop : b_bishop) |= mt; break;
                    case W_ROOK: (white ? w_rook : b_rook) |= mt; break;
                    case W_QUEEN: (white ? w_queen : b_queen) |= mt; break;
                    default: platform::write("Erreur promotionpiece"); break;
                }
                if (isCapture(m)) {
                    removeOpposingAt(to);
                    toggleRotatedAt(from);
                } else {
                    toggleRotatedAt(from);
                    setRotatedAt(to);
                }
            } else if (!isCapture(m)) {
                moveBits(own);
                moveBits(pawns);
                toggleRotatedAt(from);
                setRotatedAt(to);
                if ((white ? from - to : to - from) == 16) history.back() = static_cast<std::uint8_t>(from);
            } else if (isEnPassant(m)) {
                const Square e = white ? to + 8 : to - 8;
                moveBits(own);
                moveBits(pawns);
                removeOpposingAt(e);
                toggleRotatedAt(e);
                toggleRotatedAt(from);
                setRotatedAt(to);
            } else {
                moveBits(own);
                moveBits(pawns);
                removeOpposingAt(to);
                toggleRotatedAt(from);
            }
            break;
        }
        case W_KNIGHT: case W_BISHOP: case W_ROOK: case W_QUEEN:
        case B_KNIGHT: case B_BISHOP: case B_ROOK: case B_QUEEN: {
            moveBits(own);
            switch (piece) {
                case W_KNIGHT: moveBits(w_knight); break;
                case W_BISHOP: moveBits(w_bishop); break;
                case W_ROOK: moveBits(w_rook); break;
                case W_QUEEN: moveBits(w_queen); break;
                case B_KNIGHT: moveBits(b_knight); break;
                case B_BISHOP: moveBits(b_bishop); break;
                case B_ROOK: moveBits(b_rook); break;
                default: moveBits(b_queen); break;
            }
            if (isCapture(m)) {
                removeOpposingAt(to);
                toggleRotatedAt(from);
            } else {
                toggleRotatedAt(from);
                setRotatedAt(to);
            }
            break;
        }
        case W_KING:
        case B_KING:
            if (isCapture(m)) {
                moveBits(own);
                removeOpposingAt(to);
                toggleRotatedAt(from);
            } else {
                const RookJump rook = castlingRook(piece, from, to);
                if (rook.from >= 0) {
                    Bitboard& rooks = white ? w_rook : b_rook;
                    own = (own ^ masks[rook.from]) | masks[rook.to];
                    rooks = (rooks ^ masks[rook.from]) | masks[rook.to];
                    toggleRotatedAt(rook.from);
                    setRotatedAt(rook.to);
                }
                moveBits(own);
                toggleRotatedAt(from);
                setRotatedAt(to);
            }
            break;
        default:
            platform::write("ERROR : Unknown value in doMove");
            return;
    }
    flags ^= FLAG_WHITE_TO_MOVE;
}

void Board::undoMove(Move m) {
    history.pop_back();
    flags |= rightsRemovedBy(m);
    flags ^= FLAG_WHITE_TO_MOVE;

    const PieceKind piece = movePiece(m);
    const Square from = moveFrom(m), to = moveTo(m);
    const Bitboard mf = masks[from], mt = masks[to];
    const bool white = piece <= W_KING;
    Bitboard& own = white ? w_occupied : b_occupied;
    auto moveBack = [&](Bitboard& x) { x = (x ^ mt) | mf; };

    Bitboard* kindBoard = nullptr;
    switch (piece) {
        case W_PAWN: kindBoard = &w_pawn; break;
        case W_KNIGHT: kindBoard = &w_knight; break;
        case W_BISHOP: kindBoard = &w_bishop; break;
        case W_ROOK: kindBoard = &w_rook; break;
        case W_QUEEN: kindBoard = &w_queen; break;
        case B_PAWN: kindBoard = &b_pawn; break;
        case B_KNIGHT: kindBoard = &b_knight; break;
        case B_BISHOP: kindBoard = &b_bishop; break;
        case B_ROOK: kindBoard = &b_rook; break;
        case B_QUEEN: kindBoard = &b_queen; break;
        case W_KING: case B_KING: break;
        default:
            platform::write("ERROR : Unknown value in undoMove");
            return;
    }

    const bool pawn = piece == W_PAWN || piece == B_PAWN;
    if (pawn && isPromotion(m)) {
        own |= mf;
        white ? removeWhiteAt(to) : removeBlackAt(to);
        *kindBoard |= mf;
        if (isCapture(m))
            addPiece(moveCaptured(m), to);
        else
            toggleRotatedAt(to);
        setRotatedAt(from);
    } else if (pawn && isEnPassant(m)) {
        const Square e = white ? to + 8 : to - 8;
        moveBack(own);
        moveBack(*kindBoard);
        addPiece(moveCaptured(m), e);
        setRotatedAt(e);
        setRotatedAt(from);
        toggleRotatedAt(to);
    } else if (isCapture(m)) {
        moveBack(own);
        if (kindBoard) moveBack(*kindBoard);
        addPiece(moveCaptured(m), to);
        setRotatedAt(from);
    } else if (kindBoard) {
        moveBack(own);
        moveBack(*kindBoard);
        toggleRotatedAt(to);
        setRotatedAt(from);
    } else {
        const RookJump rook = castlingRook(piece, from, to);
        if (rook.from >= 0) {
            Bitboard& rooks = white ? w_rook : b_rook;
            own = (own ^ masks[rook.to]) | masks[rook.from];
            rooks = (rooks ^ masks[rook.to]) | masks[rook.from];
            toggleRotatedAt(rook.to);
            setRotatedAt(rook.from);
        }
        moveBack(own);
        toggleRotatedAt(to);
        setRotatedAt(from);
    }
}
