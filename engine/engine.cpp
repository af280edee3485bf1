#include "engine/engine.h"

#include <cstring>

#include "platform/platform.h"

bool bookEnabled = false;

Engine::Engine() {
    // Made in this order; the protocol handler announces xboard mode while it
    // is built, so "feature done=0" is the first line of output.
    board = std::make_unique<Board>(startPositionFen);
    gamePositions.start(*board);
    coordinateParser = std::make_unique<CANMoveParser>();
    protocolHandler = std::make_unique<ProtocolHandler>(this);
    openingBook = std::make_unique<OpeningBook>(protocolHandler.get());
    searcher = std::make_unique<AlphaBetaNegamaxSearcher>(protocolHandler.get());
}

Engine::~Engine() = default;

void Engine::setPosition(const char* fen) {
    board = std::make_unique<Board>(fen);
    gameMoves.clear();
    gamePositions.start(*board);
}

bool Engine::isStartPosition() const { return Board(startPositionFen) == *board; }

void Engine::resetBook() { openingBook->reset(); }

bool Engine::isThreefoldRepetition() const { return gamePositions.occurrences(positionKeyOf(*board)) >= 3; }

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

Move Engine::thinkWatched(const SearchLimits& limits, SearchKind kind) {
    platform::watchInput();
    CommandWatch watch(*this, kind);
    searcher->input = &watch;
    const Move m = searcher->think(*board, limits, &gamePositions);
    searcher->input = nullptr;
    lastSearchStopped = watch.stopped();
    return m;
}

std::string Engine::playEngineMove(const SearchLimits& limits, SearchKind kind) {
    lastSearchStopped = false;
    Move m = bookMoveForGame();
    if (m == NO_MOVE) m = thinkWatched(limits, kind);
    if (m == NO_MOVE) return std::string();
    // The move line is pure coordinates in both protocols ("e2e4", "e1g1",
    // "e7e8q"); only the thinking lines keep each protocol's own form.
    const std::string text = uciMoveText(m);
    if (bookEnabled && bookFollowsGame()) openingBook->recordMove(m);
    board->doMove(m);
    gameMoves.push_back(m);
    gamePositions.played(*board, m);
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
    for (const Move candidate : *moves) found = found || candidate == m;
    if (found) {
        if (bookEnabled && bookFollowsGame()) openingBook->recordMove(m);
        board->doMove(m);
        gameMoves.push_back(m);
        gamePositions.played(*board, m);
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
    const Command* table = protocolHandler->mode == UCI_MODE ? uciCommands : xboardCommands;
    for (const Command* c = table; c->word; ++c) {
        if (word == c->word) {
            (this->*(c->handler))(words);
            return !quitRequested;
        }
    }
    // Interfaces of the first xboard protocol, which never ask for the
    // feature list, send the opponent's move as a bare word: "e2e4" is
    // "usermove e2e4".
    if (protocolHandler->mode == XBOARD_MODE && isPureCoordinateMove(word)) {
        CommandLine move(line);
        usermoveCommand(move);
    }
    return !quitRequested;
}

bool Engine::serveLine(std::string_view first) {
    std::string line(first);
    bool tooLong = false;
    for (;;) {
        // A line longer than the line buffer is passed over.
        if (!tooLong && !handleLine(line)) return false;
        if (analysing && analysisDue) {
            analysisDue = false;
            analyse();
            if (quitRequested) return false;
        }
        if (heldLines.empty()) return true;
        line = std::move(heldLines.front().text);
        tooLong = heldLines.front().tooLong;
        heldLines.pop_front();
    }
}

void Engine::run() {
    std::string line;
    bool tooLong = false;
    while (platform::readLine(line, MAX_LINE, tooLong)) {
        if (tooLong) continue;
        if (!serveLine(line)) return;
    }
}
