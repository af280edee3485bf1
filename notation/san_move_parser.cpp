#include "notation/san_move_parser.h"

namespace {

PieceKind kindOfLetter(char c, bool black) {
    PieceKind k;
    switch (c) {
        case 'B': k = W_BISHOP; break;
        case 'K': k = W_KING; break;
        case 'N': k = W_KNIGHT; break;
        case 'Q': k = W_QUEEN; break;
        case 'R': k = W_ROOK; break;
        default: k = W_PAWN; break;  // a file letter: a pawn move
    }
    return black ? k + BLACK_OFFSET : k;
}

char letterOfKind(PieceKind k) {
    switch (k > W_KING ? k - BLACK_OFFSET : k) {
        case W_KNIGHT: return 'N';
        case W_BISHOP: return 'B';
        case W_ROOK: return 'R';
        case W_QUEEN: return 'Q';
        case W_KING: return 'K';
        default: return 0;
    }
}

char fileLetter(Square s) { return static_cast<char>('h' - s % 8); }
char rankDigit(Square s) { return static_cast<char>('8' - s / 8); }
bool isRankDigit(char c) { return c >= '1' && c <= '8'; }

}  // namespace

SANMoveParser::SANMoveParser() : generator(std::make_unique<MoveGenerator>()) {}

Move SANMoveParser::textToMove(std::string_view text, const Board& board) {
    const std::size_t n = text.size();
    if (n == 0) return NO_MOVE;
    const bool black = !board.whiteToMove();
    Move m = 0;

    if (text[0] == 'O') {
        // "O-O" and "O-O+" are king side; five characters or more queen side.
        const Square from = black ? SQ_E8 : SQ_E1;
        const Square to = n >= 5 ? (black ? SQ_C8 : SQ_C1) : (black ? SQ_G8 : SQ_G1);
        m = withPiece(m | move_marks::kingRights(black ? B_KING : W_KING, board.flags), board.pieceAt(from));
        return withSquares(m, from, to);
    }

    const PieceKind kind = kindOfLetter(text[0], black);
    const bool pawn = kind == W_PAWN || kind == B_PAWN;

    // The target is the last digit of the text with the character before it;
    // check marks and promotion letters behind it are skipped this way.
    // A text that names no target square is no move (rather than a move to
    // square 0, which a piece might really be able to reach).
    Square to = -1;
    std::size_t targetDigit = n;
    for (std::size_t i = n; i-- > 0;) {
        if (isRankDigit(text[i])) {
            targetDigit = i;
            if (i > 0) to = squareFromName(text[i - 1], text[i]);
            break;
        }
    }
    if (to < 0) return NO_MOVE;

    PieceKind promoted = EMPTY;
    if (pawn) {
        for (const char c : text) {
            switch (c) {
                case 'R': promoted = black ? B_ROOK : W_ROOK; break;
                case 'N': promoted = black ? B_KNIGHT : W_KNIGHT; break;
                case 'B': promoted = black ? B_BISHOP : W_BISHOP; break;
                case 'Q': promoted = black ? B_QUEEN : W_QUEEN; break;
                default: break;
            }
        }
    }

    // Candidates: moves of a piece of this kind to the target square.
    MoveList moves;
    generator->appendCaptures(board, moves);
    generator->appendQuietMoves(board, moves);
    int count = 0;
    Square origin = -1;
    for (const Move c : moves) {
        if (moveTo(c) != to || board.pieceAt(moveFrom(c)) != kind) continue;
        ++count;
        origin = moveFrom(c);
    }
    // No piece of this kind reaches the target: the text names no move here.
    if (count == 0) return NO_MOVE;
    if (count > 1) {
        auto isCandidate = [&](Move c) { return moveTo(c) == to && board.pieceAt(moveFrom(c)) == kind; };
        // Characters between the piece letter and the target (or its "x")
        // tell the pieces apart; without them (a pinned second piece that the
        // text did not need to mention) the last candidate stays.
        const bool disambiguated = !pawn && targetDigit >= 3 && text[1] != 'x';
        Square chosen = -1;
        if (pawn) {
            // The capturing pawn's file comes first (exd5); a promotion's four
            // candidates share one origin.
            for (const Move c : moves)
                if (isCandidate(c) && fileLetter(moveFrom(c)) == text[0]) chosen = moveFrom(c);
        } else if (!disambiguated) {
            chosen = origin;
        } else if (isRankDigit(text[1])) {
            // The origin rank alone (N1c3, R8d7): the pieces share a file.
            for (const Move c : moves)
                if (isCandidate(c) && rankDigit(moveFrom(c)) == text[1]) chosen = moveFrom(c);
        } else {
            int onFile = 0;
            for (const Move c : moves) {
                if (isCandidate(c) && fileLetter(moveFrom(c)) == text[1]) {
                    chosen = moveFrom(c);
                    ++onFile;
                }
            }
            // Two on that file too: the whole origin square is written (Qh4e1).
            if (onFile > 1) {
                const Square named = n > 2 ? squareFromName(text[1], text[2]) : -1;
                chosen = -1;
                for (const Move c : moves)
                    if (isCandidate(c) && moveFrom(c) == named) chosen = named;
            }
        }
        // A disambiguation that names none of the candidates names no move.
        if (chosen < 0) return NO_MOVE;
        origin = chosen;
    }

    const Square from = origin;
    const PieceKind piece = board.pieceAt(from);
    m = withPiece(m, piece);
    if (!board.isEmpty(to)) {
        m |= MOVE_CAPTURE | move_marks::capturedCornerRight(to, board.flags);
        m = withCaptured(m, board.pieceAt(to));
    } else {
        m |= move_marks::enPassant(piece, from, to, board);
    }
    if (promoted != EMPTY) m = withPromoted(m | MOVE_PROMOTION, promoted);
    m |= move_marks::kingRights(piece, board.flags);
    m |= move_marks::originCornerRight(from, board.flags);
    return withSquares(m, from, to);
}

std::string SANMoveParser::moveToText(Move move, Board& board) {
    const Square from = moveFrom(move), to = moveTo(move);
    const PieceKind k = board.pieceAt(from);
    std::string text;
    if (const char* castling = castlingText(k, from, to)) {
        text = castling;
    } else {
        const char letter = letterOfKind(k);
        if (letter) {
            text += letter;
            MoveList moves;
            generator->appendCaptures(board, moves);
            generator->appendQuietMoves(board, moves);
            int same = 0, sameFile = 0;
            for (const Move c : moves) {
                if (moveTo(c) != to || board.pieceAt(moveFrom(c)) != k) continue;
                ++same;
                if (moveFrom(c) % 8 == from % 8) ++sameFile;
            }
            // The file when it tells the pieces apart, otherwise the whole
            // origin square; never the rank alone.
            if (same > 1) {
                if (sameFile > 1)
                    text += squareNames[from];
                else
                    text += fileLetter(from);
            }
        }
        if (isCapture(move)) {
            if (!letter) text += fileLetter(from);
            text += 'x';
        }
        text += squareNames[to];
        if (isPromotion(move)) {
            const char p = letterOfKind(movePromoted(move));
            if (p && p != 'K') text += p;
        }
    }

    // A check mark when the side that moved now attacks the other king.
    board.doMove(move);
    const bool moverIsWhite = !board.whiteToMove();
    const Bitboard king = moverIsWhite ? board.blackKing() : board.whiteKing();
    if (generator->attackedSquares(board, moverIsWhite) & king) text += '+';
    board.undoMove(move);
    return text;
}
