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
    for (const board_detail::NamedBitboard& b : board_detail::allBitboards)
        if (this->*b.field != o.*b.field) return false;
    return flags == o.flags;
}

void Board::clearBitboards() {
    for (const board_detail::NamedBitboard& b : board_detail::allBitboards) this->*b.field = 0;
}

PieceKind Board::pieceAt(Square s) const {
    const Bitboard m = masks[s];
    const PieceKind pawn = (w_occupied & m) ? W_PAWN : (b_occupied & m) ? B_PAWN : EMPTY;
    if (pawn == EMPTY) return EMPTY;
    // The colour's five piece boards, then its king, which has none.
    for (PieceKind k = pawn; k < pawn + 5; ++k)
        if (this->*board_detail::kindBoards[k] & m) return k;
    return pawn + 5;
}

void Board::unknownPieceInAddPiece() { platform::write("ERROR : Unknown value in addPiece"); }
