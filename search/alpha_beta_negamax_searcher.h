#pragma once
// Plain fail-soft negamax alpha-beta over pseudo-legal moves, with a capture
// search below the horizon. Legality is never tested inside the tree: a move
// that leaves its king attacked is searched, and the reply that takes the
// king ends the line with MATE_SCORE.
#include <vector>

#include "board/position_key.h"
#include "eval/alf_evaluator.h"
#include "movegen/move_list.h"
#include "notation/can_move_parser.h"
#include "search/searcher.h"

constexpr int QUIESCENCE_FLOOR = -6;
constexpr int MAX_PLY = 512;

// The two kinds of node: above the horizon every move is searched, below it
// only captures (the quiescence search).
enum class NodeKind { FullWidth, CapturesOnly };

class AlphaBetaNegamaxSearcher : public Searcher {
public:
    explicit AlphaBetaNegamaxSearcher(const ProtocolReports* protocol);

    void search(Board& board, std::vector<RootMove>& rootMoves, int depth) override;
    // The recursive searches, entered with any position: the ply must be set.
    int alphaBeta(Board& board, int depth, int alpha, int beta);
    int quiescence(Board& board, int depth, int alpha, int beta);

    // Named by the design, read by nothing: the horizon always hands over to
    // the capture search.
    bool useQuiescence = true;
    // The searcher's own coordinate parser, which the design gives it; the
    // line of a report is written through the protocol handler's moveText,
    // which in xboard mode writes this parser's text.
    CANMoveParser notation;
    // Triangular table of principal variations: row p holds the best line
    // from ply p in entries p .. pvLength[p] - 1. The root is ply 1.
    Move pv[MAX_PLY][MAX_PLY];
    int ply = 1;
    int pvLength[MAX_PLY];
    // The best line as text: 515 characters and the closing zero. A longer
    // line is cut after its last whole move.
    static constexpr std::size_t PV_TEXT_SIZE = 516;
    char pvText[PV_TEXT_SIZE];
    std::int64_t startClock = 0;

    // The deepest search starts at ply 1 and reaches its horizon at ply
    // 1 + MAX_DEPTH, where the capture search begins at depth -1; it ends at
    // its floor, QUIESCENCE_FLOOR, at ply MAX_DEPTH - QUIESCENCE_FLOOR. Every ply
    // up to there needs its PV row, its line length and its move list, and
    // the text of a line must hold at least its root move (the longest
    // text, a capture that promotes, and its blank).
    static_assert(MAX_DEPTH - QUIESCENCE_FLOOR < MAX_PLY && PV_TEXT_SIZE >= sizeof "e7xd8q ",
                  "the deepest search must fit the PV table, the ply lists and the PV text");

private:
    // What a node knows of its position besides the board: the two king sets
    // (which the king-capture rule looks at) and the static score from
    // White's view (evaluate's value, when both kings stand). Both are
    // carried from node to node and updated by each move, so that no node
    // has to read them off the board; they are what the board would give.
    struct NodeFacts {
        Bitboard whiteKing, blackKing;
        int score;
    };
    static NodeFacts factsOf(const Board& board);
    // The facts after move m, a generated move of the side to move (White
    // when White is true) in a position with those facts.
    template <bool White> static NodeFacts factsAfter(const NodeFacts& facts, const Board& board, Move m);

    // What a node does before it looks at a move of its own, decided from
    // its facts alone, so that a parent can settle a reply without playing
    // the move. White is the side to move in the node, Kind its kind.
    struct NodeStart {
        int nodes;         // the nodes it counts
        bool settled;      // true: it returns value at once, its line empty
        int value;         // if settled, its result; else the best so far
        NodeKind moves;    // if not settled: the kind of move search that follows
        int depth;         // if not settled: the depth its moves are searched at
    };
    template <bool White, NodeKind Kind>
    static NodeStart startNode(const NodeFacts& facts, int depth, int beta);
    // The start of the node at ply nodePly, with its count added and its
    // line emptied.
    template <bool White, NodeKind Kind>
    NodeStart enterNode(const NodeFacts& facts, int depth, int beta, int nodePly) {
        const NodeStart start = startNode<White, Kind>(facts, depth, beta);
        nodeCount += start.nodes;
        pvLength[nodePly] = nodePly;
        return start;
    }

    // A whole node: its start, then its moves. White is the side to move:
    // every move of the tree is a generated move, which always passes the
    // move to the other side.
    template <bool White, NodeKind Kind>
    int searchNode(Board& board, int depth, int alpha, int beta, const NodeFacts& facts);
    // The moves of a node that was not settled at its start, searched from
    // best, the value its start left. The captures come first; a full-width
    // node goes on with the quiet moves.
    template <bool White, NodeKind Kind>
    int searchMoves(Board& board, int depth, int alpha, int beta, const NodeFacts& facts, int best);
    // Whether the side to move, whose every move lost its king, is
    // stalemated: not in check, and no move of the node's list (the quiet
    // moves appended if they are not there yet) is legal.
    template <bool White>
    bool isStalemate(Board& board, MoveList& moves, bool quietAdded);
    // Whether the position on the board, after a root move, already stood
    // in the game.
    bool repeatsGame(const Board& board) const;
    void copyPvFromNextPly(Move m) {
        pv[ply][ply] = m;
        for (int i = ply + 1; i < pvLength[ply + 1]; ++i) pv[ply][i] = pv[ply + 1][i];
        pvLength[ply] = pvLength[ply + 1];
    }
    // Every CLOCK_CHECK_INTERVAL full-width nodes the input watch is asked
    // and the clock read: true (and stopped set) once a command ends the
    // search or the deadline has passed.
    static constexpr int CLOCK_CHECK_INTERVAL = 1024;
    int clockCountdown = CLOCK_CHECK_INTERVAL;
    bool pastDeadline();
    void reportNewBest(Board& board, int depth, int score);
    // The mate distance of a line with a won (rootMates) or lost king: the
    // board shows the position after its first plies moves. 0 when no mate
    // can be found from there.
    int mateOfLine(Board& board, int plies, bool rootMates, int depth);
    // The same after the root move alone, with best play: 0 when it cannot
    // be found.
    int mateAfterRootMove(Board& board, Move rootMove, bool rootMates, int depth);
    // The last mate found after a root move, and in which position.
    struct MateMemo {
        PositionKey root;
        Move move;
        int mate;
    };
    MateMemo mateMemo{PositionKey{}, NO_MOVE, 0};
    // The mate searches of the reports, made at the root, use the move
    // lists of the plies from MATE_LISTS on, which the search does not need
    // then, each of its levels one: up to 2 * mateSearchMoves + 1.
    static constexpr std::size_t MATE_LISTS = 2;
    static int mateSearchMoves(int depth) { return std::min((depth + 1) / 2, (MAX_PLY - 4) / 2 - 1); }
    void reportSummary();

    // One move list per ply, reused from node to node. Each has room for
    // more moves than any position of a game can have (218), so that only
    // a position made up in a FEN text with dozens of queens ever makes one
    // grow, and then once for each doubling.
    static constexpr std::size_t PLY_LIST_ROOM = 256;
    std::vector<MoveList> plyMoves;
};
