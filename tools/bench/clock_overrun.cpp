// How far past its time a search on a clock runs, to the microsecond: each
// benchmark position is searched with the seconds given as a hard limit,
// REPEAT times each, and for every budget the worst processor time and the
// worst wall time past it, the mean share of it used (processor time) and how
// many searches were cut off are printed.
//
//   clock_overrun [REPEAT] [SECONDS ...]     (default 3; 0.05 0.1 0.2 0.5 1)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "search/alpha_beta_negamax_searcher.h"
#include "tests/support/quiet_reports.h"

int main(int argc, char** argv) {
    const int repeat = argc > 1 ? std::atoi(argv[1]) : 3;
    std::vector<float> budgets;
    for (int i = 2; i < argc; ++i) budgets.push_back(static_cast<float>(std::atof(argv[i])));
    if (budgets.empty()) budgets = {0.05f, 0.1f, 0.2f, 0.5f, 1.0f};
    const char* const positions[] = {
        "1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - -",
        "2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - -",
        "r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w - -",
    };
    test_support::QuietReports reports;
    AlphaBetaNegamaxSearcher searcher(&reports);
    std::printf("%8s %12s %12s %10s %6s\n", "seconds", "cpu over us", "wall over us", "mean share", "cut");
    for (const float seconds : budgets) {
        std::int64_t worst = INT64_MIN, worstWall = INT64_MIN;
        double shares = 0;
        int cut = 0, runs = 0;
        for (int r = 0; r < repeat; ++r)
            for (const char* fen : positions) {
                Board board(fen);
                SearchLimits limits;
                limits.seconds = seconds;
                limits.stopAtSeconds = true;
                const std::int64_t start = platform::processorMicros(), wallStart = platform::wallMicros();
                searcher.think(board, limits);
                const std::int64_t used = platform::processorMicros() - start;
                const std::int64_t wallUsed = platform::wallMicros() - wallStart;
                const std::int64_t budget = static_cast<std::int64_t>(static_cast<double>(seconds) * 1e6);
                worst = std::max(worst, used - budget);
                worstWall = std::max(worstWall, wallUsed - budget);
                shares += static_cast<double>(used) / static_cast<double>(budget);
                cut += searcher.stopped ? 1 : 0;
                ++runs;
            }
        std::printf("%8.3f %+12lld %+12lld %10.2f %3d/%d\n", static_cast<double>(seconds),
                    static_cast<long long>(worst), static_cast<long long>(worstWall), shares / runs, cut, runs);
    }
    return 0;
}
