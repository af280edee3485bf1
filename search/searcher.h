#pragma once
// The searcher's interface and its root driver: iterative deepening for a
// number of seconds of processor time, and the fixed-depth benchmark search.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "board/board.h"
#include "board/game_positions.h"
#include "eval/evaluator.h"
#include "movegen/move_generator.h"
#include "platform/platform.h"
#include "search/input_watch.h"
#include "search/search_limits.h"

class ProtocolReports;

// Scores in centipawns from the side to move.
constexpr int INFINITY_SCORE = 1000000;  // bounds every window
constexpr int MATE_SCORE = 200000;       // a king has been captured

struct RootMove {
    Move move;
    int score;
};

class Searcher {
public:
    explicit Searcher(const ProtocolReports* protocol);
    virtual ~Searcher();

    // One complete search of every legal root move to the given depth; the
    // scores are written into the list.
    virtual void search(Board& board, std::vector<RootMove>& rootMoves, int depth) = 0;

    // The move to play after deepening while less than TIME_SHARE of the
    // seconds have passed (depths 1 to MIN_DEPTH always), or 0 when there is
    // none (reported as such).
    Move think(Board& board, float seconds);
    // The same under limits: a depth limit, and the seconds as a hard limit.
    // With the positions of the game that led to the board, a root move
    // that brings one of them back is a draw.
    Move think(Board& board, const SearchLimits& limits, const GamePositions* game = nullptr);
    // The best move of a BENCHMARK_DEPTH search, or 0 (reported as a
    // resignation).
    Move searchFixedDepth(Board& board);

    // A new depth is started only while less than this share of the seconds
    // of processor time has passed: an eighth.
    static constexpr float TIME_SHARE = 0.125f;
    // The depths searched whatever the clock says: 1 to MIN_DEPTH.
    static constexpr int MIN_DEPTH = 3;
    // The depth of the fixed-depth search, which the benchmark runs.
    static constexpr int BENCHMARK_DEPTH = 5;
    // Deepening stops here, so that no line can run past the PV table
    // (AlphaBetaNegamaxSearcher checks at compile time that it cannot).
    static constexpr int MAX_DEPTH = 500;

    std::int32_t nodeCount = 0;
    // The engine's protocol handler, not owned: the report lines go through it.
    const ProtocolReports* protocol;
    // The search does not call evaluate: it scores through the evaluator's
    // static piece sums (AlfEvaluator::pieceSum, pieceSumChange, kingTerms),
    // carried from move to move. A new evaluator needs a new carried score
    // too; the unit tests check that the carried score equals evaluate.
    std::unique_ptr<Evaluator> evaluator;
    std::unique_ptr<MoveGenerator> moveGenerator;
    bool post = true;

    // The processor time (platform::processorMicros) at which a running
    // search gives up, and whether it has. A search given up leaves the
    // scores of its root list and its reports unfinished: think then plays
    // the move of the depth before.
    // The clock of the time rule, the deadline and the reports: the
    // process's processor time (a test puts another in its place).
    std::int64_t (*readClock)() = platform::processorMicros;
    // The wall clock, which bounds a deadline too: an interface's chess
    // clock runs by it, and on a busy machine it runs ahead of the processor
    // time the engine gets.
    std::int64_t (*readWallClock)() = platform::wallMicros;
    static constexpr std::int64_t NO_DEADLINE = std::numeric_limits<std::int64_t>::max();
    // The deadline on each clock: a search past either gives up.
    std::int64_t deadline = NO_DEADLINE;
    std::int64_t wallDeadline = NO_DEADLINE;
    bool stopped = false;
    // The game's positions while think runs for a move of that game; none
    // otherwise (the benchmark's positions belong to no game).
    const GamePositions* game = nullptr;

    // Asked between iterations and at every clock check whether a command
    // that has come ends the search; none while it is null (the benchmark).
    // An iteration that it cuts is given up like one past its deadline, and
    // depth 1 is always completed.
    InputWatch* input = nullptr;
    // The best root move that the search in progress has found so far, each
    // of whose root moves was searched to the end: what a cut iteration
    // plays, since it was searched deeper than the iteration before.
    Move reportedBest = NO_MOVE;

    // Where the deepening search stands, for an interface that asks: when it
    // began, the nodes of its completed iterations, the depth in progress,
    // the root moves that depth has searched, and the legal root moves.
    std::int64_t thinkStart = 0;
    std::int64_t nodesOfIterationsDone = 0;
    int iterationDepth = 0;
    int rootMovesSearched = 0;
    int legalRootMoves = 0;

private:
    // think's iterative deepening.
    Move deepen(Board& board, const SearchLimits& limits);
    std::vector<RootMove> rootMovesOf(const Board& board) const;
};
