#include "board/board.h"

#include "platform/platform.h"

const char* const startPositionFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

Board::Board(const char* fen) : masks(BitTables::instance().squareMask) {
    history.reserve(64);
    history.push_back(0);
    setPositionWithString(fen);
    // A FEN written right after a double step names the square passed over:
    // the history starts as if that step had just been played, so that the
    // en passant capture is there.
    history.front() = doubleStepNamedBy(fen);
}

bool Board::operator==(const Board& o) const {
    return w_occupied == o.w_occupied && b_occupied == o.b_occupied &&
           occupied_rl90 == o.occupied_rl90 && occupied_a8h1 == o.occupied_a8h1 &&
           occupied_a1h8 == o.occupied_a1h8 && w_pawn == o.w_pawn && w_knight == o.w_knight &&
           w_bishop == o.w_bishop && w_rook == o.w_rook && w_queen == o.w_queen &&
           b_pawn == o.b_pawn && b_knight == o.b_knight && b_bishop == o.b_bishop &&
           b_rook == o.b_rook && b_queen == o.b_queen && flags == o.flags;
}

PieceKind Board::pieceAt(Square s) const {
    const Bitboard m = masks[s];
    if (w_occupied & m) {
        if (w_pawn & m) return W_PAWN;
        if (w_rook & m) return W_ROOK;
        if (w_bishop & m) return W_BISHOP;
        if (w_knight & m) return W_KNIGHT;
        if (w_queen & m) return W_QUEEN;
        return W_KING;
    }
    if (b_occupied & m) {
        if (b_pawn & m) return B_PAWN;
        if (b_rook & m) return B_ROOK;
        if (b_bishop & m) return B_BISHOP;
        if (b_knight & m) return B_KNIGHT;
        if (b_queen & m) return B_QUEEN;
        return B_KING;
    }
    return EMPTY;
}

void Board::addPiece(PieceKind k, Square s) {
    const Bitboard m = masks[s];
    switch (k) {
        case EMPTY: return;
        case W_PAWN: w_pawn |= m; break;
        case W_KNIGHT: w_knight |= m; break;
        case W_BISHOP: w_bishop |= m; break;
        case W_ROOK: w_rook |= m; break;
        case W_QUEEN: w_queen |= m; break;
        case W_KING: break;
        case B_PAWN: b_pawn |= m; break;
        case B_KNIGHT: b_knight |= m; break;
        case B_BISHOP: b_bishop |= m; break;
        case B_ROOK: b_rook |= m; break;
        case B_QUEEN: b_queen |= m; break;
        case B_KING: break;
        default:
            platform::write("ERROR : Unknown value in addPiece");
            return;
    }
    if (k <= W_KING)
        w_occupied |= m;
    else
        b_occupied |= m;
    setRotatedAt(s);
}
