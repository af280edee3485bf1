#pragma once
// The engine against the plain reference of tools/reference on one position:
// the generated move list word for word and in order, perft 2 as the perft
// tool counts it, and (up to SEARCH_NODE_LIMIT nodes) a depth-2 search's
// value, node count and principal variation. Shared by the differential fuzz target and the regression tests
// of what it found; returns an empty text when all agree, or the first
// difference.
#include <string>
#include <vector>

#include "board/board.h"
#include "search/alpha_beta_negamax_searcher.h"
#include "tests/support/quiet_reports.h"
#include "tests/support/test_generator.h"
#include "tools/perft/leaf_counter.h"
#include "tools/reference/engine_terms.h"

namespace differential {

inline std::string wordsText(const std::vector<Move>& moves) {
    std::string text;
    char word[16];
    for (const Move m : moves) {
        std::snprintf(word, sizeof word, " %08x", m);
        text += word;
    }
    return text.empty() ? " (none)" : text;
}

// Everything the comparison needs, made once and reused for every position.
struct Sides {
    test_support::QuietReports reports;
    AlphaBetaNegamaxSearcher searcher{&reports};
    LeafCounter counter{test_support::generator()};

    // No thinking lines: they would only be written to be dropped.
    Sides() { searcher.post = false; }
};

// Past this many nodes of the engine's search the reference does not search:
// a board crowded with queens can make its capture search run for minutes,
// while positions of a game need a few thousand nodes at depth 2.
constexpr long SEARCH_NODE_LIMIT = 50000;

constexpr std::size_t CROWDED_CAPTURES = 32;

inline std::size_t capturesOf(const MoveGenerator& generator, const Board& board) {
    return generator.generateCaptures(board)->size();
}

inline std::string fault(Sides& sides, Board& board, int searchDepth = 2) {
    reference::Position p = reference::positionOf(board);
    const MoveGenerator& generator = test_support::generator();

    const auto moves = generator.generateMoves(board);
    const std::vector<Move> got(moves->begin(), moves->end());
    std::vector<reference::Move> listed;
    reference::generate(p, false, reference::generate(p, true, &listed));
    const std::vector<Move> expected = reference::wordsOf(listed);
    if (got != expected) return "moves:" + wordsText(got) + "\n  reference:" + wordsText(expected);

    const std::uint64_t counted = sides.counter.count(board, 2);
    const long referenceCount = reference::perft(p, 2);
    if (counted != static_cast<std::uint64_t>(referenceCount))
        return "perft 2: " + std::to_string(counted) + ", reference " + std::to_string(referenceCount);

    // A board crowded with pieces in contact (rows of queens facing rows of
    // queens) makes even a depth-2 search explode in the capture search:
    // minutes for one position, past any fuzzing time limit. A position of
    // a game has a dozen captures at most: past CROWDED_CAPTURES for either
    // side the searches are not compared.
    if (capturesOf(generator, board) > CROWDED_CAPTURES) return "";
    Board otherSide = board;
    otherSide.flags ^= FLAG_WHITE_TO_MOVE;
    if (capturesOf(generator, otherSide) > CROWDED_CAPTURES) return "";

    // The engine's search of every generated root move, in generator order.
    std::vector<RootMove> root;
    for (const Move m : got) root.push_back({m, 0});
    AlphaBetaNegamaxSearcher& searcher = sides.searcher;
    searcher.search(board, root, searchDepth);
    std::vector<Move> line(searcher.pv[1] + 1, searcher.pv[1] + searcher.pvLength[1]);
    int value = -INFINITY_SCORE;
    // The best move's score carries one point that ranks it first.
    if (!line.empty())
        for (const RootMove& entry : root)
            if (entry.move == line[0]) value = entry.score - 1;

    if (searcher.nodeCount > SEARCH_NODE_LIMIT) return "";

    reference::Searcher plain;
    plain.keepLines = true;
    plain.search(p, searchDepth);
    const std::vector<Move> plainLine = reference::wordsOf(plain.bestLine);
    if (value != plain.bestScore)
        return "search value: " + std::to_string(value) + ", reference " + std::to_string(plain.bestScore);
    if (searcher.nodeCount != plain.nodes)
        return "search nodes: " + std::to_string(searcher.nodeCount) + ", reference " + std::to_string(plain.nodes);
    if (line != plainLine) return "principal variation:" + wordsText(line) + "\n  reference:" + wordsText(plainLine);
    return "";
}

}  // namespace differential
