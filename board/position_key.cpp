#include "board/position_key.h"

namespace {
// The double step of the last move, if a pawn of the side to move stands
// beside the pawn that made it: only then can the capture be made (whether
// it would leave the capturer's king attacked is not asked, as the rules'
// usual reading of "the same possible moves" has it in practice).
int enPassantFromOf(const Board& board) {
    const int from = board.lastDoubleStep();
    if (from == 0) return -1;
    const bool white = board.whiteToMove();
    // The pawn that stepped is the other side's: White's pawns go toward
    // square 0 (h8), Black's away from it.
    const int to = white ? from + 16 : from - 16;
    const Bitboard capturers = board.pieces(white, W_PAWN);
    const int row = to >> 3;
    for (const int beside : {to - 1, to + 1})
        if (beside >= 0 && beside < 64 && (beside >> 3) == row && (capturers & board.masks[beside])) return from;
    return -1;
}
}  // namespace

PositionKey positionKeyOf(const Board& board) {
    PositionKey key;
    key.pieces = {board.w_occupied, board.b_occupied, board.w_pawn,   board.w_knight, board.w_bishop, board.w_rook,
                  board.w_queen,    board.b_pawn,     board.b_knight, board.b_bishop, board.b_rook,   board.b_queen};
    key.sideAndRights = board.flags & ~FLAG_EP_FILE;
    key.enPassantFrom = enPassantFromOf(board);
    return key;
}
