// Searches every position of a list to depth 4 and, where that took fewer
// than 200000 nodes, once more as the benchmark does (depth 5), and prints
// the search reports, the move found and whether the board came back
// unchanged, so that the deeper parts of the tree (quiescence lines, en
// passant and castling inside the tree, promotions) are compared too.
//
//   deep_search POSITIONS_FILE
//
// A line of the file is a FEN, optionally followed by " | " and coordinate
// moves to play first; lines starting with '#' and blank lines are skipped.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/protocol_handler.h"
#include "notation/can_move_parser.h"
#include "platform/platform.h"
#include "search/alpha_beta_negamax_searcher.h"
#include "tests/support/board_check.h"
#include "tests/support/test_generator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: deep_search POSITIONS_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "deep_search: cannot read %s\n", argv[1]);
        return 2;
    }
    platform::initConsole();
    ProtocolHandler protocol(nullptr);
    AlphaBetaNegamaxSearcher searcher(&protocol);
    CANMoveParser parser;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find(" | ");
        Board board(line.substr(0, bar).c_str());
        if (bar != std::string::npos) {
            std::istringstream moves(line.substr(bar + 3));
            std::string text;
            while (moves >> text) board.doMove(parser.textToMove(text, board));
        }
        platform::writeLine("Position: " + line);
        const Board before = board;
        std::vector<RootMove> root;
        const auto moves = test_support::generator().generateMoves(board);
        for (const Move m : *moves) root.push_back({m, 0});
        searcher.search(board, root, 4);
        std::string scores = "Scores:";
        for (const RootMove& r : root) scores += " " + std::to_string(r.score);
        platform::writeLine(scores);
        if (searcher.nodeCount < 200000) {
            const Move m = searcher.searchFixedDepth(board);
            platform::writeLine("Found: " + (m == NO_MOVE ? std::string("none") : uciMoveText(m)) + " nodes " +
                                std::to_string(searcher.nodeCount));
        }
        if (!board_check::differenceFault(before, board).empty()) platform::writeLine("BOARD CHANGED");
    }
    return 0;
}
