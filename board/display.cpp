// The board as a text diagram for a person at a terminal: rank 8 on top,
// Black's pieces marked with a star, then the castling rights.
#include <string>

#include "board/board.h"
#include "platform/platform.h"

void Board::show() const {
    static const char* const cells[13] = {
        "   |", " P |", " N |", " B |", " R |", " Q |", " K |",
        " *P|", " *N|", " *B|", " *R|", " *Q|", " *K|",
    };
    const char* const separator = "\n   +---+---+---+---+---+---+---+---+\n";
    std::string text;
    for (int rank = 8; rank >= 1; --rank) {
        text += separator;
        text += ' ';
        text += static_cast<char>('0' + rank);
        text += " |";
        for (int file = 0; file < 8; ++file) text += cells[pieceAt(8 * (8 - rank) + (7 - file))];
    }
    text += separator;
    text += ".    a   b   c   d   e   f   g   h\n";
    text += "Roques:";
    if (flags & FLAG_W_KINGSIDE) text += 'K';
    if (flags & FLAG_W_QUEENSIDE) text += 'Q';
    if (flags & FLAG_B_KINGSIDE) text += 'k';
    if (flags & FLAG_B_QUEENSIDE) text += 'q';
    text += '\n';
    platform::write(text);
}
