#include "search/searcher.h"

#include <algorithm>

#include "eval/alf_evaluator.h"
#include "platform/platform.h"
#include "reports/protocol_reports.h"

Searcher::Searcher(const ProtocolReports* protocolHandler)
    : protocol(protocolHandler),
      evaluator(std::make_unique<AlfEvaluator>()),
      moveGenerator(std::make_unique<MoveGenerator>()) {}

Searcher::~Searcher() = default;

std::vector<RootMove> Searcher::rootMovesOf(const Board& board) const {
    const auto moves = moveGenerator->generateMoves(board);
    std::vector<RootMove> root;
    root.reserve(moves->size());
    for (const Move m : *moves) root.push_back({m, 0});
    return root;
}

namespace {
// Highest score first; equal scores keep their order, so that every run and
// both builds choose alike. An insertion sort: the same order as a stable
// sort, without the buffer a library stable sort takes from the heap, and
// quick on a list that the previous iteration left nearly sorted.
void sortByScore(std::vector<RootMove>& root) {
    for (std::size_t i = 1; i < root.size(); ++i) {
        const RootMove entry = root[i];
        std::size_t j = i;
        for (; j > 0 && root[j - 1].score < entry.score; --j) root[j] = root[j - 1];
        root[j] = entry;
    }
}

// Room in the history for the deepest line a search can play, so that the
// search itself never has to enlarge it.
void makeRoomForLines(Board& board, int maxDepth) {
    board.history.reserve(board.history.size() + static_cast<std::size_t>(maxDepth) + 16);
}
}  // namespace

Move Searcher::think(Board& board, float seconds) {
    SearchLimits limits;
    limits.seconds = seconds;
    return think(board, limits);
}

Move Searcher::think(Board& board, const SearchLimits& limits, const GamePositions* gameSoFar) {
    game = gameSoFar;
    const Move m = deepen(board, limits);
    game = nullptr;
    return m;
}

Move Searcher::deepen(Board& board, const SearchLimits& limits) {
    const std::int64_t start = readClock();
    const std::int64_t wallStart = readWallClock();
    std::vector<RootMove> root = rootMovesOf(board);
    const float budget = limits.seconds * TIME_SHARE;
    const int maxDepth = std::min(limits.maxDepth, MAX_DEPTH);
    makeRoomForLines(board, MAX_DEPTH);
    // The scores of the last completed iteration, kept while a deeper one
    // may be cut off: reserved once, so that no iteration allocates.
    std::vector<RootMove> completed;
    completed.reserve(root.size());
    // Seconds beyond any game's length set no deadline.
    const double limitMicros = static_cast<double>(limits.seconds) * 1000000.0;
    const bool hardLimit = limits.stopAtSeconds && !limits.endless && limitMicros < 1e15;
    const std::int64_t stopAt = hardLimit ? start + static_cast<std::int64_t>(limitMicros) : NO_DEADLINE;
    const std::int64_t wallStopAt = hardLimit ? wallStart + static_cast<std::int64_t>(limitMicros) : NO_DEADLINE;
    thinkStart = start;
    nodesOfIterationsDone = 0;
    iterationDepth = rootMovesSearched = 0;
    legalRootMoves = 0;
    for (const RootMove& r : root) legalRootMoves += moveGenerator->isLegalMove(board, r.move) ? 1 : 0;
    // The move of an iteration that was cut after it had found one.
    Move cutBest = NO_MOVE;

    for (int depth = 1; depth <= maxDepth; ++depth) {
        const double elapsed = static_cast<double>(readClock() - start) / 1000000.0;
        if (!limits.endless && !(elapsed < static_cast<double>(budget)) && depth > MIN_DEPTH) break;
        // A command that came during the iteration before ends the search
        // here; depth 1 is always searched.
        if (depth > 1 && input && input->stopNow()) break;
        sortByScore(root);
        // The depths always searched are never cut off by the clock.
        deadline = depth > MIN_DEPTH ? stopAt : NO_DEADLINE;
        wallDeadline = depth > MIN_DEPTH ? wallStopAt : NO_DEADLINE;
        completed.assign(root.begin(), root.end());
        iterationDepth = depth;
        rootMovesSearched = 0;
        search(board, root, depth);
        deadline = wallDeadline = NO_DEADLINE;
        if (stopped) {
            cutBest = reportedBest;
            root.swap(completed);
            break;
        }
        nodesOfIterationsDone += nodeCount;
        if (nodeCount == 0) break;
    }
    sortByScore(root);
    if (cutBest != NO_MOVE) return cutBest;

    for (const RootMove& r : root)
        if (moveGenerator->isLegalMove(board, r.move)) return r.move;
    protocol->reportNoLegalMove();
    return NO_MOVE;
}

Move Searcher::searchFixedDepth(Board& board) {
    std::vector<RootMove> root = rootMovesOf(board);
    makeRoomForLines(board, BENCHMARK_DEPTH);
    search(board, root, BENCHMARK_DEPTH);
    sortByScore(root);
    if (!root.empty() && moveGenerator->isLegalMove(board, root.front().move)) return root.front().move;
    protocol->reportResignation();
    return NO_MOVE;
}
