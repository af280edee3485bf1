/*
 * Reads coordinate text into a move word and writes move words back as text, either with
 * separators and castling signs or plain. Reading never looks the move up in a list of generated
 * moves: it needs two valid square names and takes the rest from the board as it stands before the
 * move.
 */
#include "notation/can_move_parser.h"

#include "board/move_marks.h"

char promotionLetter(PieceKind promoted) {
    switch (promoted) {
        case W_KNIGHT: case B_KNIGHT: return 'n';
        case W_BISHOP: case B_BISHOP: return 'b';
        case W_ROOK: case B_ROOK: return 'r';
        case W_QUEEN: case B_QUEEN: return 'q';
        default: return 0;
    }
}

Move CANMoveParser::textToMove(std::string_view text, const Board& board) {
    if (text.size() < 4) return NO_MOVE;
    const Square from = squareFromName(text[0], text[1]);
    const Square to = squareFromName(text[2], text[3]);
    if (from < 0 || to < 0) return NO_MOVE;

    Move m = move_marks::wordOf(board, from, to);
    if (text.size() == 5) {
        // A fifth character is a promotion; one that names no piece a pawn
        // can become leaves the promoted kind 0.
        const PieceKind piece = board.pieceAt(from);
        PieceKind promoted = EMPTY;
        // The offset shifts a white kind to the pawn's colour, and -1 marks an origin without a
        // pawn: "e2e1q" with a black pawn on e2 gives W_QUEEN + BLACK_OFFSET.
        const int offset = piece == W_PAWN ? 0 : piece == B_PAWN ? BLACK_OFFSET : -1;
        if (offset >= 0) {
            switch (text[4]) {
                case 'q': promoted = W_QUEEN + offset; break;
                case 'r': promoted = W_ROOK + offset; break;
                case 'b': promoted = W_BISHOP + offset; break;
                case 'n': promoted = W_KNIGHT + offset; break;
                default: break;
            }
        }
        m = withPromoted(m | MOVE_PROMOTION, promoted);
    }
    return m;
}

std::string CANMoveParser::moveToText(Move move, Board& board) { return coordinateMoveText(move, board); }

std::string coordinateMoveText(Move move, const Board& board) {
    const Square from = moveFrom(move), to = moveTo(move);
    std::string text;
    // Castling is recognised by the piece still standing on its origin, so the move must not have
    // been played on the board yet.
    if (const char* castling = castlingText(board.pieceAt(from), from, to)) {
        text = castling;
    } else {
        text = squareNames[from];
        text += isCapture(move) ? 'x' : '-';
        text += squareNames[to];
    }
    if (isPromotion(move))
        if (const char letter = promotionLetter(movePromoted(move))) text += letter;
    return text;
}

// Needs no board, since castling stays the king's own two squares.
std::string uciMoveText(Move move) {
    std::string text = squareNames[moveFrom(move)];
    text += squareNames[moveTo(move)];
    if (isPromotion(move))
        if (const char letter = promotionLetter(movePromoted(move))) text += letter;
    return text;
}

bool isPureCoordinateMove(std::string_view word) {
    // The length test comes first because the lines below index up to word[4].
    if (word.size() != 4 && word.size() != 5) return false;
    if (squareFromName(word[0], word[1]) < 0 || squareFromName(word[2], word[3]) < 0) return false;
    return word.size() == 4 || std::string_view("qrbn").find(word[4]) != std::string_view::npos;
}
