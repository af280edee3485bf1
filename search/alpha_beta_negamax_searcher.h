#pragma once
// Plain fail-soft negamax alpha-beta over pseudo-legal moves, with a capture
// search below the horizon. Legality is never tested inside the tree: a move
// that leaves its king attacked is searched, and the reply that takes the
// king ends the line with MATE_SCORE.
#include <vector>

#include "eval/alf_evaluator.h"
#include "movegen/move_list.h"
#include "notation/can_move_parser.h"
#include "search/searcher.h"

constexpr int QUIESCENCE_FLOOR = -6;
constexpr int MAX_PLY = 512;

class AlphaBetaNegamaxSearcher : public Searcher {
public:
    explicit AlphaBetaNegamaxSearcher(const ProtocolHandler* protocol);

    void search(Board& board, std::vector<RootMove>& rootMoves, int depth) override;
    // The recursive searches, entered with any position: the ply must be set.
    int alphaBeta(Board& board, int depth, int alpha, int beta);
    int quiescence(Board& board, int depth, int alpha, int beta);

    bool useQuiescence = true;
    CANMoveParser notation;
    // Triangular table of principal variations: row p holds the best line
    // from ply p in entries p .. pvLength[p] - 1. The root is ply 1.
    Move pv[MAX_PLY][MAX_PLY];
    int ply = 1;
    int pvLength[MAX_PLY];
    char pvText[516];
    std::int64_t startClock = 0;

private:
    // The same searches with the evaluator's piece sum of the position
    // (AlfEvaluator::pieceSum) passed down and updated move by move, so that
    // a node scores itself without walking the pieces: the score is the one
    // evaluate gives (the searcher's evaluator is always an AlfEvaluator).
    // White is the side to move: every move of the tree is a generated move,
    // which always passes the move to the other side.
    template <bool White> int alphaBetaNode(Board& board, int depth, int alpha, int beta, int pieceSum);
    template <bool White> int quiescenceNode(Board& board, int depth, int alpha, int beta, int pieceSum);
    // A quiescence node after its count and the king-capture rule.
    template <bool White>
    int quiescenceBody(Board& board, int depth, int alpha, int beta, int pieceSum, Bitboard whiteKing,
                       Bitboard blackKing);
    // Scores the reply to move m without playing it when the reply node
    // would return before looking at any move of its own; counts its nodes
    // and empties its line exactly as that node does. m is a generated move
    // of the board; whiteKing and blackKing are the board's king sets.
    // Returns false, doing nothing, when the reply has to be searched.
    template <bool White>
    bool settledReply(const Board& board, Move m, int childSum, int childDepth, int childBeta, bool horizon,
                      Bitboard whiteKing, Bitboard blackKing, int& score);
    // The static score from the mover's view.
    template <bool White> static int staticScore(int pieceSum, Bitboard whiteKing, Bitboard blackKing) {
        const int score = pieceSum + AlfEvaluator::kingTerms(whiteKing, blackKing);
        return White ? score : -score;
    }
    void copyPvFromNextPly(Move m) {
        pv[ply][ply] = m;
        for (int i = ply + 1; i < pvLength[ply + 1]; ++i) pv[ply][i] = pv[ply + 1][i];
        pvLength[ply] = pvLength[ply + 1];
    }
    void reportNewBest(Board& board, int depth, int score);
    void reportSummary();

    // One move list per ply, reused from node to node.
    std::vector<MoveList> plyMoves;
};
