// The rare paths of playing and taking back a move: words whose moving or
// promoted kind is no kind. The hot paths are inline in board/make_move.h.
#include "board/make_move.h"
#include "platform/platform.h"

// An unknown moving kind: the history entry is pushed and the named rights
// are cleared, but no piece moves and the side to move stays.
void Board::unknownPieceInDoMove(Move m) {
    history.push_back(0);
    flags &= ~move_marks::rightsRemovedBy(m);
    platform::write("ERROR : Unknown value in doMove");
}

// The history entry is popped, the rights are set and the side is flipped
// already; nothing else happens.
void Board::unknownPieceInUndoMove() { platform::write("ERROR : Unknown value in undoMove"); }

// The pawn leaves its square but no piece board gets the promoted piece.
void Board::unknownPromotion() { platform::write("Erreur promotionpiece"); }
