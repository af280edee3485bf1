#include "search/mate_distance.h"

namespace {
// The positions a mate search may look at before it gives up: a mate in
// three in most positions of a game, a few tens of milliseconds at most.
constexpr long MATE_SEARCH_BUDGET = 200000;

class MateSearch {
public:
    MateSearch(Board& b, const MoveGenerator& g) : board(b), generator(g) {}

    // The side to move has no legal move and its king is attacked.
    bool isMated() {
        ++visited;
        const auto moves = generator.generateMoves(board);
        for (const Move m : *moves)
            if (generator.isLegalMove(board, m)) return false;
        return generator.isInCheck(board, board.whiteToMove());
    }

    // The side to move mates within `plies` plies (an odd number).
    bool mates(int plies) {
        if (++visited > MATE_SEARCH_BUDGET) return false;
        const auto moves = generator.generateMoves(board);
        for (const Move m : *moves) {
            if (!generator.isLegalMove(board, m)) continue;
            board.doMove(m);
            const bool done = isMated() || (plies >= 3 && cannotEscape(plies - 1));
            board.undoMove(m);
            if (done) return true;
        }
        return false;
    }

    // Every legal move of the side to move is answered by a mate within
    // plies - 1 plies; it has at least one such move (plies is even).
    bool cannotEscape(int plies) {
        if (++visited > MATE_SEARCH_BUDGET) return false;
        const auto moves = generator.generateMoves(board);
        bool any = false;
        for (const Move m : *moves) {
            if (!generator.isLegalMove(board, m)) continue;
            any = true;
            board.doMove(m);
            const bool mated = mates(plies - 1);
            board.undoMove(m);
            if (!mated) return false;
        }
        return any;
    }

    bool overBudget() const { return visited > MATE_SEARCH_BUDGET; }

private:
    Board& board;
    const MoveGenerator& generator;
    long visited = 0;
};
}  // namespace

int mateMoves(Board& board, const MoveGenerator& generator, bool sideToMoveMates, int maxMoves) {
    MateSearch search(board, generator);
    if (!sideToMoveMates && search.isMated()) return 0;
    for (int moves = 1; moves <= maxMoves && !search.overBudget(); ++moves) {
        const bool found = sideToMoveMates ? search.mates(2 * moves - 1) : search.cannotEscape(2 * moves);
        if (found && !search.overBudget()) return moves;
    }
    return -1;
}
