#include "notation/opening_book.h"

#include <cstring>
#include <string>

#include "notation/book_lines.h"
#include "platform/platform.h"
#include "reports/protocol_reports.h"

OpeningBook::OpeningBook(const ProtocolReports* handler)
    : sanParser(std::make_unique<SANMoveParser>()),
      bookBoard(std::make_unique<Board>(startPositionFen)),
      protocolHandler(handler) {
    gameText[0] = '\0';
    nextMoveText[0] = '\0';
}

OpeningBook::~OpeningBook() = default;

void OpeningBook::reset() {
    bookBoard->setPositionWithString(startPositionFen);
    gameText[0] = '\0';
    nextMoveText[0] = '\0';
    recordedMoves = 0;
}

bool OpeningBook::probe() {
    if (recordedMoves >= BOOK_DEPTH) return false;
    candidateCount = 0;
    const bool white = bookBoard->whiteToMove();
    const char* const* lines = white ? WHITE_LINES : BLACK_LINES;
    const int lineCount = white ? WHITE_LINE_COUNT : BLACK_LINE_COUNT;
    const std::size_t gameLength = std::strlen(gameText);

    const bool everyLine = white && gameLength == 0;
    if (everyLine) {
        candidateCount = lineCount;
    } else {
        const int room = static_cast<int>(sizeof candidates / sizeof candidates[0]);
        for (int i = 0; i < lineCount && candidateCount < room; ++i)
            if (std::strncmp(lines[i], gameText, gameLength) == 0) candidates[candidateCount++] = i;
    }
    if (candidateCount == 0) {
        if (white) protocolHandler->reportNoBookLine();
        return false;
    }

    const int k = platform::random() % candidateCount;
    const char* line = lines[everyLine ? k : candidates[k]];
    reportLine(line);

    // The next move starts after the game text and its blank.
    nextMoveText[0] = '\0';
    std::size_t start = gameLength;
    if (gameLength > 0 && line[start] == ' ') ++start;
    std::size_t n = 0;
    while (line[start + n] != '\0' && line[start + n] != ' ' && n + 1 < sizeof nextMoveText) {
        nextMoveText[n] = line[start + n];
        ++n;
    }
    nextMoveText[n] = '\0';
    return n > 0;
}

void OpeningBook::reportLine(const char* line) {
    // The interface may read moves in another form than the book's, so the
    // line is replayed from the start position and each move written in the
    // interface's form.
    Board replay(startPositionFen);
    std::string text;
    const char* p = line;
    while (*p) {
        const char* end = std::strchr(p, ' ');
        const std::size_t length = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        const Move m = sanParser->textToMove(std::string_view(p, length), replay);
        text += protocolHandler->moveText(m, replay);
        if (end) text += ' ';
        replay.doMove(m);
        p += length;
        if (*p == ' ') ++p;
    }
    protocolHandler->reportBookLine(text);
}

Move OpeningBook::bookMove() { return sanParser->textToMove(nextMoveText, *bookBoard); }

void OpeningBook::recordMove(Move move) {
    // Only the first BOOK_DEPTH moves are ever read back; the text stops
    // there, so that it cannot overflow however long the game goes on.
    if (recordedMoves < BOOK_DEPTH) {
        const std::string text = sanParser->moveToText(move, *bookBoard);
        std::size_t length = std::strlen(gameText);
        if (length + text.size() + 2 < sizeof gameText) {
            if (length > 0) gameText[length++] = ' ';
            std::memcpy(gameText + length, text.c_str(), text.size() + 1);
        }
    }
    bookBoard->doMove(move);
    ++recordedMoves;
}
