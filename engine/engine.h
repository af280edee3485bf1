#pragma once
// The engine object: owns the game board and every component, reads command
// lines and hands each to the handler that the current protocol's table names.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "engine/command_line.h"
#include "engine/command_watch.h"
#include "engine/protocol_handler.h"
#include "engine/time_control.h"
#include "notation/can_move_parser.h"
#include "notation/opening_book.h"
#include "search/alpha_beta_negamax_searcher.h"

// The process-wide book switch: while it is on, the engine asks the book
// before searching and tells it every move of the game.
extern bool bookEnabled;

constexpr const char* ENGINE_VERSION = "0.25 TZ";

class Engine {
public:
    // A line that came during a search, to be run once it has ended.
    struct HeldLine {
        std::string text;
        bool tooLong;
    };

    Engine();
    ~Engine();

    // The longest command line, in bytes, the size of the engine's line
    // buffer; longer lines are passed over whole.
    static constexpr std::size_t MAX_LINE = 16383;

    // Reads and runs command lines until "quit" or the end of input.
    void run();
    // Runs one command line; false when it was "quit".
    bool handleLine(std::string_view line);
    // Runs a command line as it comes from the input: the line, the
    // analysis it calls for, then every line held meanwhile. False when the
    // engine is to end.
    bool serveLine(std::string_view line);

    // A line that came during a search and waits for its end.
    void holdLine(const std::string& line, bool tooLong) { heldLines.push_back({line, tooLong}); }
    // Hands every held line over, in order, and holds none.
    void takeHeldLines(std::deque<std::pair<std::string, bool>>& lines) {
        for (HeldLine& held : heldLines) lines.emplace_back(std::move(held.text), held.tooLong);
        heldLines.clear();
    }
    void requestQuit() { quitRequested = true; }
    // xboard's "stat01" line: where the analysis stands.
    // searching: asked during the search, whose iteration in progress counts.
    void reportAnalysisStatus(bool searching) const;
    // "pong N" for "ping N".
    void answerPing(CommandLine& words) const;

    void setPosition(const char* fen);
    bool isStartPosition() const;

    // The engine's move as coordinate text for the current protocol, played on
    // the game board; empty when the side to move has no legal move.
    std::string playEngineMove(const SearchLimits& limits, SearchKind kind = SearchKind::LIMITED);
    bool applyUserMove(std::string_view text);
    void resetBook();
    // Whether the position on the game board has now stood there three
    // times: a draw by repetition.
    bool isThreefoldRepetition() const;
    void setPost(bool on);

    void runBenchmark();
    void showMoves();

    std::unique_ptr<ProtocolHandler> protocolHandler;
    std::unique_ptr<AlphaBetaNegamaxSearcher> searcher;
    std::unique_ptr<Board> board;
    std::unique_ptr<CANMoveParser> coordinateParser;
    std::unique_ptr<OpeningBook> openingBook;
    TimeControl timeControl;
    // The positions of the game on the board since the last new, setboard
    // or UCI position: the searcher treats a return to one as a draw.
    GamePositions gamePositions;
    // xboard's "sd": the deepest iteration of the engine's searches, 0 for
    // none. "new" removes it.
    int depthLimit = 0;
    // The moves played since the position was last set, for "undo".
    std::vector<Move> gameMoves;
    // xboard analysis mode, and whether its position is still to be
    // analysed (after "analyze" and every change of the position).
    bool analysing = false;
    bool analysisDue = false;
    // Whether a command or the end of the input ended the last search.
    bool lastSearchStopped = false;

    using Handler = void (Engine::*)(CommandLine&);
    struct Command {
        const char* word;
        Handler handler;
    };

private:
    // The book plays only while its board shows the game.
    bool bookFollowsGame() const;
    Move bookMoveForGame();
    void announceAndPlay();
    // The deepening search with the input watched as that kind of search
    // wants it.
    Move thinkWatched(const SearchLimits& limits, SearchKind kind);
    // Analyses the game board as xboard's analysis mode does, until a
    // command ends it (or, where the input cannot be watched, for as long
    // as a plain search).
    void analyse();
    // After a "go infinite" whose search ended by itself: waits for "stop",
    // "quit" or the end of input, answering "isready", as UCI asks.
    void waitForStop();

    // xboard handlers.
    void xboardCommand(CommandLine&);
    void uciCommand(CommandLine&);
    void quitCommand(CommandLine&);
    void benchmarkCommand(CommandLine&);
    void showCommand(CommandLine&);
    void showMovesCommand(CommandLine&);
    void protoverCommand(CommandLine&);
    void usermoveCommand(CommandLine&);
    void setboardCommand(CommandLine&);
    void analyzeCommand(CommandLine&);
    void xboardGoCommand(CommandLine&);
    void postCommand(CommandLine&);
    void nopostCommand(CommandLine&);
    void newCommand(CommandLine&);
    void forceCommand(CommandLine&);
    void levelCommand(CommandLine&);
    void stCommand(CommandLine&);
    void timeCommand(CommandLine&);
    void sdCommand(CommandLine&);
    void pingCommand(CommandLine&);
    void statusCommand(CommandLine&);
    void exitCommand(CommandLine&);
    void undoCommand(CommandLine&);
    // UCI handlers.
    void isreadyCommand(CommandLine&);
    void setoptionCommand(CommandLine&);
    void positionCommand(CommandLine&);
    void uciGoCommand(CommandLine&);

    static const Command xboardCommands[];
    static const Command uciCommands[];
    bool quitRequested = false;

    std::deque<HeldLine> heldLines;
};
