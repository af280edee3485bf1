/*
 * Runs the game: each input line is looked up in the command table of the current protocol, and
 * its handler works on the one game board. Moves of the engine and of the user both end in doMove
 * on that board. While the book is on and its own board equals the game board, each such move is
 * told to the book first, which keeps the two in step.
 */
#include "engine/engine.h"

#include <cstring>

#include "platform/platform.h"

bool bookEnabled = false;

// The book and the searcher are given the protocol handler's raw pointer, so it must exist before
// them; being declared first in the class, it is also destroyed after them.
Engine::Engine() {
    // Made in this order; the protocol handler announces xboard mode while it
    // is built, so "feature done=0" is the first line of output.
    board = std::make_unique<Board>(startPositionFen);
    coordinateParser = std::make_unique<CANMoveParser>();
    protocolHandler = std::make_unique<ProtocolHandler>(this);
    openingBook = std::make_unique<OpeningBook>(protocolHandler.get());
    searcher = std::make_unique<AlphaBetaNegamaxSearcher>(protocolHandler.get());
}

Engine::~Engine() = default;

// Replaces the Board object itself, so a reference to the old one dangles. The book's board is not
// moved along, and the book stays silent unless the two positions are equal.
void Engine::setPosition(const char* fen) { board = std::make_unique<Board>(fen); }

bool Engine::isStartPosition() const { return Board(startPositionFen) == *board; }

void Engine::resetBook() { openingBook->reset(); }

void Engine::setPost(bool on) { searcher->post = on; }

bool Engine::bookFollowsGame() const { return openingBook->board() == *board; }

Move Engine::bookMoveForGame() {
    // The tests run cheapest first, and the book is probed only when its board shows the game
    // position.
    if (!bookEnabled || !bookFollowsGame() || !openingBook->probe()) return NO_MOVE;
    // A book move is played only if it is a legal move of the game board.
    const Move m = openingBook->bookMove();
    const auto moves = searcher->moveGenerator->generateMoves(*board);
    for (const Move candidate : *moves)
        if (candidate == m) return searcher->moveGenerator->isLegalMove(*board, m) ? m : NO_MOVE;
    return NO_MOVE;
}

// Tries the book, then searches; with no move from either, the board stays unchanged.
std::string Engine::playEngineMove(const SearchLimits& limits) {
    Move m = bookMoveForGame();
    if (m == NO_MOVE) m = searcher->think(*board, limits);
    if (m == NO_MOVE) return std::string();
    // The text must be made before doMove, since it is written from the position in which the move
    // is played.
    const std::string text = protocolHandler->moveText(m, *board);
    // Also before doMove: afterwards the game board would be one move ahead and the comparison
    // with the book's board would fail.
    if (bookEnabled && bookFollowsGame()) openingBook->recordMove(m);
    board->doMove(m);
    return text;
}

namespace {
std::string hex(Move m) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", m);
    return text;
}
}  // namespace

bool Engine::applyUserMove(std::string_view text) {
    const Move m = coordinateParser->textToMove(text, *board);
    const auto moves = searcher->moveGenerator->generateMoves(*board);
    bool found = false;
    // Words are compared whole, so the parser must set the same capture, en passant and
    // rights-lost bits as the generator.
    for (const Move candidate : *moves) found = found || candidate == m;
    if (found) {
        if (bookEnabled && bookFollowsGame()) openingBook->recordMove(m);
        board->doMove(m);
        return true;
    }
    board->show();
    platform::writeLine("usermove:" + hex(m));
    platform::writeLine("possiblemoves:");
    for (const Move candidate : *moves) platform::writeLine(hex(candidate));
    return false;
}

bool Engine::handleLine(std::string_view line) {
    CommandLine words(line);
    std::string_view word;
    if (!words.next(word)) return true;
    // The table is chosen anew for each line, so a handler that changes the protocol affects the
    // next line. An entry with a null word ends the table, and an unknown word is ignored.
    const Command* table = protocolHandler->mode == UCI_MODE ? uciCommands : xboardCommands;
    for (const Command* c = table; c->word; ++c) {
        if (word == c->word) {
            (this->*(c->handler))(words);
            break;
        }
    }
    return !quitRequested;
}

void Engine::run() {
    std::string line;
    bool tooLong = false;
    while (platform::readLine(line, MAX_LINE, tooLong)) {
        if (tooLong) continue;
        if (!handleLine(line)) return;
    }
}
