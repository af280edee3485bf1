#include "notation/san_move_parser.h"

#include "board/move_marks.h"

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

// Castling: "O-O" and "O-O+" are king side; five characters or more queen
// side. The word is the king's move of the side to move.
Move castlingWord(std::string_view text, const Board& board) {
    const bool white = board.whiteToMove();
    const Square from = white ? SQ_E1 : SQ_E8;
    const Square to = text.size() >= 5 ? (white ? SQ_C1 : SQ_C8) : (white ? SQ_G1 : SQ_G8);
    const Move rights = move_marks::rightsLostBy(kindOfColour(white, W_KING), from, to, EMPTY, board.flags);
    return withSquares(withPiece(rights, board.pieceAt(from)), from, to);
}

// The target is the last digit of the text with the character before it;
// check marks and promotion letters behind it are skipped this way. A text
// that names no target square gives -1 (rather than square 0, which a piece
// might really be able to reach); `digit` is the place of that last digit
// (the text's length when there is none).
Square targetOf(std::string_view text, std::size_t& digit) {
    digit = text.size();
    for (std::size_t i = text.size(); i-- > 0;) {
        if (isRankDigit(text[i])) {
            digit = i;
            return i > 0 ? squareFromName(text[i - 1], text[i]) : -1;
        }
    }
    return -1;
}

// The kind a pawn's text promotes to: the last piece letter in it, if any.
PieceKind promotionOf(std::string_view text, bool white) {
    PieceKind promoted = EMPTY;
    for (const char c : text) {
        switch (c) {
            case 'R': promoted = kindOfColour(white, W_ROOK); break;
            case 'N': promoted = kindOfColour(white, W_KNIGHT); break;
            case 'B': promoted = kindOfColour(white, W_BISHOP); break;
            case 'Q': promoted = kindOfColour(white, W_QUEEN); break;
            default: break;
        }
    }
    return promoted;
}

// The candidates of a text: the generated moves of a piece of its kind to
// its target, how many there are and the origin of the last.
struct Candidates {
    const Board& board;
    PieceKind kind;
    Square to;
    MoveList moves;
    int count = 0;
    Square lastOrigin = -1;

    Candidates(const MoveGenerator& generator, const Board& b, PieceKind k, Square target)
        : board(b), kind(k), to(target) {
        generator.appendCaptures(board, moves);
        generator.appendQuietMoves(board, moves);
        for (const Move c : moves) {
            if (!isCandidate(c)) continue;
            ++count;
            lastOrigin = moveFrom(c);
        }
    }
    bool isCandidate(Move c) const { return moveTo(c) == to && board.pieceAt(moveFrom(c)) == kind; }
    // The origin of the last candidate whose origin passes the test, or -1;
    // how many passed in `passed`.
    template <class Test> Square lastOriginWhere(Test test, int* passed = nullptr) const {
        Square chosen = -1;
        int n = 0;
        for (const Move c : moves) {
            if (!isCandidate(c) || !test(moveFrom(c))) continue;
            chosen = moveFrom(c);
            ++n;
        }
        if (passed) *passed = n;
        return chosen;
    }
};

// Which of two or more candidates the text means; -1 when its
// disambiguation names none of them. Characters between the piece letter and
// the target (or its "x") tell the pieces apart; without them (a pinned
// second piece that the text did not need to mention) the last candidate
// stays.
Square disambiguate(std::string_view text, std::size_t targetDigit, bool pawn, const Candidates& c) {
    // The capturing pawn's file comes first (exd5); a promotion's four
    // candidates share one origin.
    if (pawn) return c.lastOriginWhere([&](Square from) { return fileLetter(from) == text[0]; });
    const bool disambiguated = targetDigit >= 3 && text[1] != 'x';
    if (!disambiguated) return c.lastOrigin;
    // The origin rank alone (N1c3, R8d7): the pieces share a file.
    if (isRankDigit(text[1])) return c.lastOriginWhere([&](Square from) { return rankDigit(from) == text[1]; });
    int onFile = 0;
    const Square chosen = c.lastOriginWhere([&](Square from) { return fileLetter(from) == text[1]; }, &onFile);
    if (onFile <= 1) return chosen;
    // Two on that file too: the whole origin square is written (Qh4e1).
    const Square named = text.size() > 2 ? squareFromName(text[1], text[2]) : -1;
    return c.lastOriginWhere([&](Square from) { return from == named; });
}

}  // namespace

SANMoveParser::SANMoveParser() : generator(std::make_unique<MoveGenerator>()) {}

// The steps of reading: castling apart, the target, the promotion, the
// candidates that reach the target, the one the text means, and its word.
Move SANMoveParser::textToMove(std::string_view text, const Board& board) {
    if (text.empty()) return NO_MOVE;
    if (text[0] == 'O') return castlingWord(text, board);
    const bool white = board.whiteToMove();
    const PieceKind kind = kindOfLetter(text[0], !white);
    const bool pawn = kind == W_PAWN || kind == B_PAWN;

    std::size_t targetDigit;
    const Square to = targetOf(text, targetDigit);
    if (to < 0) return NO_MOVE;
    const PieceKind promoted = pawn ? promotionOf(text, white) : EMPTY;

    const Candidates candidates(*generator, board, kind, to);
    // No piece of this kind reaches the target: the text names no move here.
    if (candidates.count == 0) return NO_MOVE;
    const Square from = candidates.count == 1 ? candidates.lastOrigin : disambiguate(text, targetDigit, pawn, candidates);
    if (from < 0) return NO_MOVE;

    const Move m = move_marks::wordOf(board, from, to);
    return promoted != EMPTY ? withPromoted(m | MOVE_PROMOTION, promoted) : m;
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
    if (generator->isInCheck(board, board.whiteToMove())) text += '+';
    board.undoMove(move);
    return text;
}
