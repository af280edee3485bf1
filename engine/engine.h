#pragma once
// The engine object: owns the game board and every component, reads command
// lines and hands each to the handler that the current protocol's table names.
#include <memory>
#include <string>
#include <string_view>

#include "board/board.h"
#include "engine/command_line.h"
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
    Engine();
    ~Engine();

    // The longest command line, in bytes, the size of the engine's line
    // buffer; longer lines are passed over whole.
    static constexpr std::size_t MAX_LINE = 16383;

    // Reads and runs command lines until "quit" or the end of input.
    void run();
    // Runs one command line; false when it was "quit".
    bool handleLine(std::string_view line);

    void setPosition(const char* fen);
    bool isStartPosition() const;

    // The engine's move as coordinate text for the current protocol, played on
    // the game board; empty when the side to move has no legal move.
    std::string playEngineMove(const SearchLimits& limits);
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
    // UCI handlers.
    void isreadyCommand(CommandLine&);
    void setoptionCommand(CommandLine&);
    void positionCommand(CommandLine&);
    void uciGoCommand(CommandLine&);

    static const Command xboardCommands[];
    static const Command uciCommands[];
    bool quitRequested = false;
};
