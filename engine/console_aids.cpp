// The benchmark and the legal-move listing.
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/int32_range.h"
#include "platform/platform.h"

namespace {
// The EPD text is what the board is built from; the announcement is only printed, so a changed
// position needs both strings changed.
struct BenchmarkPosition {
    const char* epd;
    const char* announcement;
};
const BenchmarkPosition benchmarkPositions[3] = {
    {"1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b - - bm e4",
     "Position 1/3 : 1k1r4/1pp4p/2n5/P6R/2R1p1r1/2P2p2/1PP2B1P/4K3 b"},
    {"2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b - - bm Nxg2",
     "Position 2/3 : 2krr3/pppb1ppp/3b4/3q4/3P3n/2P2N1P/PP2B1P1/R1BQ1RK1 b"},
    {"r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w - - bm Ra2",
     "Position 3/3 : r4rk1/5p2/1n4pQ/2p5/p5P1/P4N2/1qb1BP1P/R3R1K1 w"},
};
}  // namespace

// Searches the fixed positions one after another and reports the processor time and the node rate
// over all of them together, not an average of separate rates.
void Engine::runBenchmark() {
    platform::writeLine("Tormalind benchmarking:");
    // All boards are set up before the clock is read, so parsing the EPD text is not counted in
    // the time.
    Board boards[3] = {Board(benchmarkPositions[0].epd), Board(benchmarkPositions[1].epd),
                       Board(benchmarkPositions[2].epd)};
    const std::int64_t start = platform::processorMicros();
    std::int32_t nodes[3];
    for (int i = 0; i < 3; ++i) {
        platform::writeLine(benchmarkPositions[i].announcement);
        searcher->searchFixedDepth(boards[i]);
        // Copied out after each search because the one searcher, and so its counter, serves all
        // three positions.
        nodes[i] = searcher->nodeCount;
    }
    const std::int64_t end = platform::processorMicros();
    const float seconds = static_cast<float>(static_cast<double>(end - start) / 1000000.0);
    // Added as floats, so the sum cannot overflow 32 bits; 3000000 nodes in 2 seconds give 1500000
    // nodes/second.
    const float total = static_cast<float>(nodes[0]) + static_cast<float>(nodes[1]) + static_cast<float>(nodes[2]);
    // A run too short for the clock to see has no meaningful speed: 0.
    const float speed = seconds > 0 ? total / seconds : 0.0f;
    const std::int32_t shown = truncatedInt32(speed);

    char line[128];
    std::snprintf(line, sizeof line, "Benchmark completed in  : %g seconds", static_cast<double>(seconds));
    platform::writeLine(line);
    std::snprintf(line, sizeof line, "Average searching speed : %d nodes/second", shown);
    platform::writeLine(line);
}

// The generator's list can hold moves that isLegalMove rejects, so each is tested before it is
// printed, and the board is left as it was.
void Engine::showMoves() {
    platform::writeLine("Legal moves:");
    const auto moves = searcher->moveGenerator->generateMoves(*board);
    for (const Move m : *moves)
        if (searcher->moveGenerator->isLegalMove(*board, m)) platform::writeLine(coordinateParser->moveToText(m, *board));
}
