// Loading a position from FEN text. The reader is lenient and single-pass:
// the placement strictly by its characters, then the first "w" or "b", then
// every later letter it knows as a castling right or an en passant file.
// Half-move clock and move number are not read. A board built from the text
// also reads the en passant field as the square a pawn has just passed, for
// its history (doubleStepNamedBy).
#include "board/board.h"
#include "platform/platform.h"

namespace {

constexpr const char* PLACEMENT_ERROR = "ERROR : Unknown value in setPositionWithString";

PieceKind kindOfLetter(char c) {
    switch (c) {
        case 'P': return W_PAWN;   case 'N': return W_KNIGHT; case 'B': return W_BISHOP;
        case 'R': return W_ROOK;   case 'Q': return W_QUEEN;  case 'K': return W_KING;
        case 'p': return B_PAWN;   case 'n': return B_KNIGHT; case 'b': return B_BISHOP;
        case 'r': return B_ROOK;   case 'q': return B_QUEEN;  case 'k': return B_KING;
        default: return EMPTY;
    }
}

}  // namespace

void Board::setPositionWithString(const char* text) {
    // Placement, in FEN order: index 0 = a8, 7 = h8, 8 = a7, ..., 63 = h1.
    PieceKind placed[64] = {};
    int c = 0;
    const char* p = text;
    while (c < 64 && *p) {
        const char ch = *p++;
        if (ch == '/') {
            c = (c + 7) & ~7;
        } else if (ch >= '1' && ch <= '8') {
            c += ch - '0';
        } else if (const PieceKind k = kindOfLetter(ch)) {
            // A pawn on its own promotion rank cannot arise in a game and would
            // send the pawn rules off the board: it is refused, its square stays
            // empty.
            const bool pawnOnLastRank = (k == W_PAWN && c < 8) || (k == B_PAWN && c >= 56);
            if (pawnOnLastRank)
                platform::write(PLACEMENT_ERROR);
            else
                placed[c] = k;
            ++c;
        } else {
            platform::write(PLACEMENT_ERROR);
        }
    }

    clearBitboards();
    for (int i = 0; i < 64; ++i) addPiece(placed[i], (i - (i & 7)) + 7 - (i & 7));

    // Side to move: the first "w" or "b" after the placement; none means Black.
    flags = 0;
    while (*p && *p != 'w' && *p != 'b') ++p;
    if (*p == 'w') flags = FLAG_WHITE_TO_MOVE;
    if (*p) ++p;

    for (; *p; ++p) {
        switch (*p) {
            case 'K': flags |= FLAG_W_KINGSIDE; break;
            case 'Q': flags |= FLAG_W_QUEENSIDE; break;
            case 'k': flags |= FLAG_B_KINGSIDE; break;
            case 'q': flags |= FLAG_B_QUEENSIDE; break;
            default:
                if (*p >= 'a' && *p <= 'h') flags |= *p - 'a' + 1;
                break;
        }
    }

    // A right whose king and rook are not on their home squares could only
    // make castling move a rook that is not there: such a right is dropped.
    const bool whiteKingHome = whiteKing() & masks[SQ_E1];
    const bool blackKingHome = blackKing() & masks[SQ_E8];
    if (!whiteKingHome || !(w_rook & masks[SQ_H1])) flags &= ~FLAG_W_KINGSIDE;
    if (!whiteKingHome || !(w_rook & masks[SQ_A1])) flags &= ~FLAG_W_QUEENSIDE;
    if (!blackKingHome || !(b_rook & masks[SQ_H8])) flags &= ~FLAG_B_KINGSIDE;
    if (!blackKingHome || !(b_rook & masks[SQ_A8])) flags &= ~FLAG_B_QUEENSIDE;
}

std::uint8_t Board::doubleStepNamedBy(const char* text) const {
    // The fourth field, counting runs of blanks as one separator: after the
    // placement, the side and the castling rights.
    const char* p = text;
    for (int field = 0; field < 3; ++field) {
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
    }
    while (*p == ' ') ++p;
    const char file = p[0];
    const char rank = file ? p[1] : '\0';
    if (file < 'a' || file > 'h' || !(rank == '3' || rank == '6')) return 0;
    if (p[2] != '\0' && p[2] != ' ') return 0;

    // White to move: a black pawn went from rank 7 to rank 5, passing rank 6.
    // Black to move: a white pawn went from rank 2 to rank 4, passing rank 3.
    const bool white = whiteToMove();
    if (rank != (white ? '6' : '3')) return 0;
    const Square passed = squareFromName(file, rank);
    const Square pawn = white ? passed + 8 : passed - 8;
    const Square origin = white ? passed - 8 : passed + 8;
    if (pieceAt(pawn) != (white ? B_PAWN : W_PAWN) || !isEmpty(passed) || !isEmpty(origin)) return 0;
    return static_cast<std::uint8_t>(origin);
}
