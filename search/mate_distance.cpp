#include "search/mate_distance.h"

namespace {
// The positions a mate search may look at before it gives up: a mate in
// three in most positions of a game, a few tens of milliseconds at most.
constexpr long MATE_SEARCH_BUDGET = 200000;

class MateSearch {
public:
    MateSearch(Board& b, const MoveGenerator& g, std::vector<MoveList>& l, std::size_t f)
        : board(b), generator(g), lists(l), first(f) {}

    // The side to move has no legal move and its king is attacked; level
    // is the ply below the position searched from.
    bool isMated(int level) {
        ++visited;
        const MoveList& moves = movesAt(level);
        for (const Move m : moves)
            if (generator.isLegalMove(board, m)) return false;
        return generator.isInCheck(board, board.whiteToMove());
    }

    // The side to move mates within `plies` plies (an odd number).
    bool mates(int plies, int level) {
        if (++visited > MATE_SEARCH_BUDGET) return false;
        const MoveList& moves = movesAt(level);
        for (const Move m : moves) {
            if (!generator.isLegalMove(board, m)) continue;
            board.doMove(m);
            const bool done = isMated(level + 1) || (plies >= 3 && cannotEscape(plies - 1, level + 1));
            board.undoMove(m);
            if (done) return true;
        }
        return false;
    }

    // Every legal move of the side to move is answered by a mate within
    // plies - 1 plies; it has at least one such move (plies is even).
    bool cannotEscape(int plies, int level) {
        if (++visited > MATE_SEARCH_BUDGET) return false;
        const MoveList& moves = movesAt(level);
        bool any = false;
        for (const Move m : moves) {
            if (!generator.isLegalMove(board, m)) continue;
            any = true;
            board.doMove(m);
            const bool mated = mates(plies - 1, level + 1);
            board.undoMove(m);
            if (!mated) return false;
        }
        return any;
    }

    bool overBudget() const { return visited > MATE_SEARCH_BUDGET; }

private:
    // Every move of the side to move, in the list of that level.
    const MoveList& movesAt(int level) {
        MoveList& moves = lists[first + static_cast<std::size_t>(level)];
        moves.clear();
        generator.appendCaptures(board, moves);
        generator.appendQuietMoves(board, moves);
        return moves;
    }
    Board& board;
    const MoveGenerator& generator;
    std::vector<MoveList>& lists;
    std::size_t first;
    long visited = 0;
};
}  // namespace

int mateMoves(Board& board, const MoveGenerator& generator, bool sideToMoveMates, int maxMoves,
              std::vector<MoveList>& lists, std::size_t first) {
    MateSearch search(board, generator, lists, first);
    if (!sideToMoveMates && search.isMated(0)) return 0;
    for (int moves = 1; moves <= maxMoves && !search.overBudget(); ++moves) {
        const bool found = sideToMoveMates ? search.mates(2 * moves - 1, 0) : search.cannotEscape(2 * moves, 0);
        if (found && !search.overBudget()) return moves;
    }
    return -1;
}
