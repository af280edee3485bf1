// The search takes nothing from the heap once it has started: every global
// operator new of the process is counted, and from the start of the first
// iteration (the first `search` of the root list) to the end of the last,
// in `think`, in `searchFixedDepth` and in iterations made one by one,
// whatever the position, none may be counted. Building the root list comes
// before and is not watched.
//
//   no_allocation_test
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/protocol_handler.h"
#include "notation/can_move_parser.h"
#include "platform/platform.h"
#include "search/alpha_beta_negamax_searcher.h"
#include "tests/support/test_moves.h"

namespace {
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Case {
    const char* what;
    const char* fen;
    const char* moves;  // coordinate moves played first, or ""
    int depth;          // deepest iteration searched
};

const Case cases[] = {
    {"benchmark 1", "1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - - bm e4", "", 5},
    {"benchmark 2", "2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - - bm Nxg2", "", 5},
    {"benchmark 3", "r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w - - bm Ra2", "", 5},
    {"castling both sides, en passant in the tree",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "a2a4", 4},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", "", 4},
    {"218 moves", "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", "", 3},
    {"no legal move", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "", 3},
    {"no black king", "8/8/8/8/8/8/8/4K3 w - - 0 1", "", 3},
};

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

// A long game first, so that the history is longer than a fresh board's.
void playLongGame(Board& board, int plies) {
    for (int i = 0; i < plies; ++i) {
        const std::vector<Move> legal = test_support::legalMoves(board);
        if (legal.empty()) return;
        board.doMove(legal[(static_cast<std::size_t>(i) * 7 + 3) % legal.size()]);
    }
}

Board setUp(const Case& c) {
    Board board(c.fen);
    CANMoveParser parser;
    const std::string moves = c.moves;
    for (std::size_t at = 0; at < moves.size();) {
        const std::size_t end = moves.find(' ', at);
        const std::string text = moves.substr(at, end == std::string::npos ? std::string::npos : end - at);
        board.doMove(parser.textToMove(text, board));
        at = end == std::string::npos ? moves.size() : end + 1;
    }
    return board;
}

// The searcher with every iteration watched: the allocations from the start
// of the first iteration to the end of the last one are counted.
class WatchedSearcher : public AlphaBetaNegamaxSearcher {
public:
    using AlphaBetaNegamaxSearcher::AlphaBetaNegamaxSearcher;

    void search(Board& board, std::vector<RootMove>& rootMoves, int depth) override {
        if (iterations++ == 0) startCount = allocations;
        AlphaBetaNegamaxSearcher::search(board, rootMoves, depth);
        endCount = allocations;
    }
    void startWatching() { iterations = 0; }
    long allocationsWhileSearching() const { return iterations ? endCount - startCount : 0; }

    int iterations = 0;

private:
    long startCount = 0, endCount = 0;
};

void checkSearch(WatchedSearcher& searcher, const std::string& what) {
    const long n = searcher.allocationsWhileSearching();
    check(n == 0, what + ": " + std::to_string(n) + " allocations in " + std::to_string(searcher.iterations) +
                      " iterations");
}

}  // namespace

int main() {
    platform::initConsole();  // unbuffered, as the engine runs: stdio takes no buffer either
    ProtocolHandler protocol(nullptr);
    WatchedSearcher searcher(&protocol);
    const MoveGenerator& generator = test_support::generator();
    int count = 0, failedCases = 0;
    for (const Case& c : cases) {
        for (const bool longGame : {false, true}) {
            const std::string what = std::string(c.what) + (longGame ? " (after a long game)" : "");
            Board board = setUp(c);
            if (longGame) {
                // The history of 150 plies played, its top entry the case's.
                Board played(startPositionFen);
                playLongGame(played, 150);
                std::vector<std::uint8_t> history = played.history;
                history.back() = board.history.back();
                board.history = history;
            }
            ++count;
            const int before = failures;

            searcher.startWatching();
            searcher.think(board, 0.0f);
            checkSearch(searcher, what + ", think");

            searcher.startWatching();
            searcher.searchFixedDepth(board);
            checkSearch(searcher, what + ", searchFixedDepth");

            // Iteration after iteration as think makes them, up to the depth.
            std::vector<RootMove> root;
            const auto moves = generator.generateMoves(board);
            for (const Move m : *moves) root.push_back({m, 0});
            searcher.startWatching();
            for (int depth = 1; depth <= c.depth; ++depth) searcher.search(board, root, depth);
            checkSearch(searcher, what + ", iterations to depth " + std::to_string(c.depth));

            if (failures != before) {
                ++failedCases;
                std::fprintf(stderr, "  in %s\n", c.fen);
            }
        }
    }
    std::fprintf(stderr, "%d passed, %d failed (no allocation in the search)\n", count - failedCases, failedCases);
    return failedCases ? 1 : 0;
}
