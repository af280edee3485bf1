// The plain reference's benchmark: the three benchmark searches (depth 5)
// of the engine, with the nodes visited, which must equal the engine's, and
// the speed.
//
//   reference_benchmark
#include <cstdio>
#include <ctime>

#include "tools/reference/reference_search.h"

namespace {

double processorSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

int main() {
    const char* positions[3] = {
        "1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - - bm e4",
        "2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - - bm Nxg2",
        "r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w - - bm Ra2",
    };
    using namespace reference;
    Searcher searcher;
    long total = 0;
    const double start = processorSeconds();
    for (const char* fen : positions) {
        Position p;
        load(p, fen);
        searcher.search(p, 5);
        std::printf("%s : %ld nodes\n", fen, searcher.nodes);
        total += searcher.nodes;
    }
    const double seconds = processorSeconds() - start;
    std::printf("Reference benchmark: %ld nodes in %g seconds, %.0f nodes/second\n", total, seconds,
                seconds > 0 ? total / seconds : 0.0);
    return 0;
}
