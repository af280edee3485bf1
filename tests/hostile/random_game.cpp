// Writes a command script of seeded random legal play for the hostile
// end-to-end test: "xboard", "force", then one "usermove" per ply (and "new"
// whenever a game ends in mate or stalemate), then a search and the feature
// list, so that the script's output shows whether the engine is still serving.
//
//   hostile_random_game PLIES SEED
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/board.h"
#include "notation/can_move_parser.h"
#include "tests/support/test_moves.h"
#include "tests/support/test_random.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PLIES SEED\n", argv[0]);
        return 2;
    }
    const long plies = std::strtol(argv[1], nullptr, 10);
    test_support::TestRandom random(std::strtoull(argv[2], nullptr, 10));
    Board board(startPositionFen);

    std::printf("xboard\nforce\n");
    for (long ply = 0; ply < plies; ++ply) {
        const std::vector<Move> legal = test_support::legalMoves(board);
        if (legal.empty()) {
            std::printf("new\n");
            board = Board(startPositionFen);
            continue;
        }
        const Move m = legal[random.below(legal.size())];
        std::printf("usermove %s\n", uciMoveText(m).c_str());
        board.doMove(m);
    }
    std::printf("st 0\ngo\nprotover 2\nquit\n");
    return 0;
}
