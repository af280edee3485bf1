#include "search/alpha_beta_negamax_searcher.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "reports/protocol_reports.h"
#include "search/mate_distance.h"

AlphaBetaNegamaxSearcher::AlphaBetaNegamaxSearcher(const ProtocolReports* protocolHandler)
    : Searcher(protocolHandler), plyMoves(MAX_PLY, MoveList(PLY_LIST_ROOM)) {
    pvLength[0] = 0;
    pvText[0] = '\0';
}

namespace {
// The kings' part of the static score; nothing when a king is missing (the
// king-capture rule then ends the node before any score is read).
int kingPart(Bitboard whiteKing, Bitboard blackKing) {
    return whiteKing && blackKing ? AlfEvaluator::kingTerms(whiteKing, blackKing) : 0;
}
}  // namespace

AlphaBetaNegamaxSearcher::NodeFacts AlphaBetaNegamaxSearcher::factsOf(const Board& board) {
    const Bitboard whiteKing = board.whiteKing(), blackKing = board.blackKing();
    return {whiteKing, blackKing, AlfEvaluator::pieceSum(board) + kingPart(whiteKing, blackKing)};
}

template <bool White>
inline AlphaBetaNegamaxSearcher::NodeFacts AlphaBetaNegamaxSearcher::factsAfter(const NodeFacts& facts,
                                                                                const Board& board, Move m) {
    NodeFacts after = facts;
    after.score += AlfEvaluator::pieceSumChange(m);
    // A king that moves takes its bit along, a captured king leaves its
    // square; nothing else changes a king set.
    const PieceKind piece = movePiece(m), captured = isCapture(m) ? moveCaptured(m) : EMPTY;
    if (piece == (White ? W_KING : B_KING) || captured == (White ? B_KING : W_KING)) {
        const Bitboard mf = board.masks[moveFrom(m)], mt = board.masks[moveTo(m)];
        Bitboard& own = White ? after.whiteKing : after.blackKing;
        Bitboard& theirs = White ? after.blackKing : after.whiteKing;
        if (piece == (White ? W_KING : B_KING)) own = (own ^ mf) | mt;
        if (captured == (White ? B_KING : W_KING)) theirs ^= mt;
        after.score += kingPart(after.whiteKing, after.blackKing) - kingPart(facts.whiteKing, facts.blackKing);
    }
    return after;
}

int AlphaBetaNegamaxSearcher::alphaBeta(Board& board, int depth, int alpha, int beta) {
    const NodeFacts facts = factsOf(board);
    return board.whiteToMove() ? searchNode<true, NodeKind::FullWidth>(board, depth, alpha, beta, facts)
                               : searchNode<false, NodeKind::FullWidth>(board, depth, alpha, beta, facts);
}

int AlphaBetaNegamaxSearcher::quiescence(Board& board, int depth, int alpha, int beta) {
    const NodeFacts facts = factsOf(board);
    return board.whiteToMove() ? searchNode<true, NodeKind::CapturesOnly>(board, depth, alpha, beta, facts)
                               : searchNode<false, NodeKind::CapturesOnly>(board, depth, alpha, beta, facts);
}

// The rules of a node up to its first move, in the order they are applied.
template <bool White, NodeKind Kind>
inline AlphaBetaNegamaxSearcher::NodeStart AlphaBetaNegamaxSearcher::startNode(const NodeFacts& facts, int depth,
                                                                               int beta) {
    constexpr bool fullWidth = Kind == NodeKind::FullWidth;
    // 1. The node counts itself.
    // 2. A captured king ends the line, White's king looked at first.
    if (!facts.whiteKing) return {1, true, White ? -MATE_SCORE : MATE_SCORE, Kind, 0};
    if (!facts.blackKing) return {1, true, White ? MATE_SCORE : -MATE_SCORE, Kind, 0};

    if (fullWidth && depth > 0) {
        // 3. Above the horizon every move is searched, unless the window is
        // closed at the bottom: then there is nothing to search (making the
        // list first would change nothing, the generator only reads the
        // board).
        if (beta <= -INFINITY_SCORE) return {1, true, -INFINITY_SCORE, Kind, 0};
        return {1, false, -INFINITY_SCORE, NodeKind::FullWidth, depth};
    }

    // 4. At the horizon the full-width node hands over to the quiescence
    // node of the same position, one ply deeper, which counts itself too.
    int nodes = 1;
    if (fullWidth) {
        nodes = 2;
        --depth;
    }
    // 5. Deep enough below the horizon: the static score.
    const int standPat = White ? facts.score : -facts.score;
    if (depth <= QUIESCENCE_FLOOR) return {nodes, true, standPat, NodeKind::CapturesOnly, 0};
    // 6. Stand pat: the mover may decline every capture. Taken before the
    // captures are made: a cut-off returns the static score, which is also
    // what an empty capture list returns, so the result is the same.
    if (standPat >= beta) return {nodes, true, standPat, NodeKind::CapturesOnly, 0};
    return {nodes, false, standPat, NodeKind::CapturesOnly, depth};
}

template <bool White, NodeKind Kind>
int AlphaBetaNegamaxSearcher::searchNode(Board& board, int depth, int alpha, int beta, const NodeFacts& facts) {
    const NodeStart start = enterNode<White, Kind>(facts, depth, beta, ply);
    if (start.settled) return start.value;
    // A full-width node with moves ahead looks at the clock now and then; a
    // search past its deadline returns at once, its value unused.
    if (start.moves == NodeKind::FullWidth && --clockCountdown == 0 && pastDeadline()) return 0;
    return start.moves == NodeKind::CapturesOnly
               ? searchMoves<White, NodeKind::CapturesOnly>(board, start.depth, alpha, beta, facts, start.value)
               : searchMoves<White, NodeKind::FullWidth>(board, start.depth, alpha, beta, facts, start.value);
}

template <bool White, NodeKind Kind>
int AlphaBetaNegamaxSearcher::searchMoves(Board& board, int depth, int alpha, int beta, const NodeFacts& facts,
                                          int best) {
    // 7. Every pseudo-legal capture, in generator order, then for a
    // full-width node every quiet move; an equal score never replaces an
    // earlier move. The quiet moves are appended only once the captures
    // have not cut off: the list is the same as if they had been there from
    // the start, and so is the search. No capture at all leaves a quiescence
    // node with its static score.
    MoveList& moves = plyMoves[ply];
    moves.clear();
    moveGenerator->appendCapturesOf<White>(board, moves);
    constexpr bool capturesOnly = Kind == NodeKind::CapturesOnly;
    bool quietAdded = capturesOnly;
    for (std::size_t i = 0;; ++i) {
        if (i == moves.size()) {
            if (quietAdded) break;
            moveGenerator->appendQuietMovesOf<White>(board, moves);
            quietAdded = true;
            if (i == moves.size()) break;
        }
        const Move m = moves[i];
        if (best > alpha) alpha = best;
        // 8. A reply at or below the horizon is started from the facts
        // after the move, before the move is played: one that returns at
        // once is scored without playing it. A reply above the horizon has a
        // move search ahead of it in any case, and starts itself.
        const NodeFacts reply = factsAfter<White>(facts, board, m);
        // Such a reply is of the node's own kind: a full-width reply at the
        // horizon hands over to the capture search at once.
        const bool replyCapturesOnly = capturesOnly || depth <= 1;
        NodeStart start{};
        if (replyCapturesOnly) start = enterNode<!White, Kind>(reply, depth - 1, -alpha, ply + 1);
        int score;
        if (start.settled) {
            score = -start.value;
        } else {
            // 9. Otherwise the move is played and the reply searched.
            ++ply;
            board.doMoveOf<White>(m);
            score = replyCapturesOnly
                        ? -searchMoves<!White, NodeKind::CapturesOnly>(board, start.depth, -beta, -alpha, reply,
                                                                       start.value)
                        : -searchNode<!White, NodeKind::FullWidth>(board, depth - 1, -beta, -alpha, reply);
            --ply;
            board.undoMoveOf<White>(m);
        }
        if (Kind == NodeKind::FullWidth && stopped) return best;
        // 10. A better score takes the line; reaching beta cuts off.
        if (score > best) {
            best = score;
            copyPvFromNextPly(m);
        }
        if (best >= beta) break;
    }
    // 11. Every move lost the king: mate if the king stands attacked, but a
    // draw if it does not and no move of the list is legal (stalemate). The
    // legality tests are not nodes. A cut-off may have come before the quiet
    // moves were added: they belong to the list all the same.
    if (Kind == NodeKind::FullWidth && best == -MATE_SCORE && isStalemate<White>(board, moves, quietAdded)) {
        pvLength[ply] = ply;
        return 0;
    }
    return best;
}

template <bool White>
bool AlphaBetaNegamaxSearcher::isStalemate(Board& board, MoveList& moves, bool quietAdded) {
    if (moveGenerator->isInCheck(board, White)) return false;
    if (!quietAdded) moveGenerator->appendQuietMovesOf<White>(board, moves);
    for (const Move m : moves)
        if (moveGenerator->isLegalMove(board, m)) return false;
    return true;
}

void AlphaBetaNegamaxSearcher::search(Board& board, std::vector<RootMove>& rootMoves, int depth) {
    startClock = readClock();
    nodeCount = 0;
    ply = 1;
    pvLength[1] = 1;
    int best = -INFINITY_SCORE, alpha = -INFINITY_SCORE;
    Move bestMove = NO_MOVE;
    const NodeFacts rootFacts = factsOf(board);
    stopped = false;
    reportedBest = NO_MOVE;
    clockCountdown = CLOCK_CHECK_INTERVAL;

    // No cut-off at the root: every legal move gets its score, the best one
    // exactly, the others an upper bound.
    for (RootMove& entry : rootMoves) {
        if (!moveGenerator->isLegalMove(board, entry.move)) continue;
        ++ply;
        board.doMove(entry.move);
        if (best > alpha) alpha = best;
        // A move that brings back a position of the game is a draw, and its
        // line is the move alone. Otherwise the board shows the position
        // after the move: the reply's side.
        int score = 0;
        if (repeatsGame(board))
            pvLength[ply] = ply;
        else
            score = board.whiteToMove()
                        ? -searchNode<true, NodeKind::FullWidth>(board, depth - 1, -INFINITY_SCORE, -alpha,
                                                                 factsAfter<false>(rootFacts, board, entry.move))
                        : -searchNode<false, NodeKind::FullWidth>(board, depth - 1, -INFINITY_SCORE, -alpha,
                                                                  factsAfter<true>(rootFacts, board, entry.move));
        entry.score = score;
        --ply;
        const bool newBest = score > best;
        if (newBest) {
            bestMove = entry.move;
            best = score;
            copyPvFromNextPly(entry.move);
        }
        board.undoMove(entry.move);
        if (stopped) break;
        ++rootMovesSearched;
        if (newBest) reportedBest = entry.move;
        if (newBest && post) reportNewBest(board, depth, score);
    }
    reportSummary();

    // The best move wins ties at the next sort.
    if (bestMove != NO_MOVE)
        for (RootMove& entry : rootMoves)
            if (entry.move == bestMove) entry.score += 1;
}

bool AlphaBetaNegamaxSearcher::repeatsGame(const Board& board) const {
    return game && game->occurred(positionKeyOf(board));
}

bool AlphaBetaNegamaxSearcher::pastDeadline() {
    clockCountdown = CLOCK_CHECK_INTERVAL;
    if (input && input->stopNow()) {
        stopped = true;
        return true;
    }
    if (deadline == NO_DEADLINE || (readClock() < deadline && readWallClock() < wallDeadline)) return false;
    stopped = true;
    return true;
}

void AlphaBetaNegamaxSearcher::reportNewBest(Board& board, int depth, int score) {
    // The line is written on the root position: each move is converted before
    // it is played, and all are taken back afterwards. A line too long for
    // the text ends with the last move that fits, so that no move is left
    // out in its middle. It also ends before its first move that leaves the
    // mover's king attacked: the tree plays such moves, and the reply that
    // takes the king is no move of chess. A line that reaches a mate thus
    // ends with the mating move.
    const bool wonOrLost = score == MATE_SCORE || score == -MATE_SCORE;
    int mate = wonOrLost ? mateAfterRootMove(board, pv[1][1], score > 0, depth) : 0;
    std::size_t length = 0;
    pvText[0] = '\0';
    int played = 1;
    for (; played < pvLength[1]; ++played) {
        const Move m = pv[1][played];
        if (!moveGenerator->isLegalMove(board, m)) break;
        const std::string text = protocol->moveText(m, board);
        if (length + text.size() + 1 >= PV_TEXT_SIZE) break;
        std::memcpy(pvText + length, text.data(), text.size());
        length += text.size();
        pvText[length++] = ' ';
        pvText[length] = '\0';
        board.doMove(m);
    }
    const bool kingWon = score == MATE_SCORE || score == -MATE_SCORE;
    // The distance along the line shown, where the mate after its root
    // move could not be found.
    if (kingWon && mate == 0) mate = mateOfLine(board, played - 1, score > 0, depth);
    for (int i = played - 1; i >= 1; --i) board.undoMove(pv[1][i]);
    protocol->reportThinking(depth, score, readClock() - startClock, nodeCount, pvText, mate);
}

int AlphaBetaNegamaxSearcher::mateAfterRootMove(Board& board, Move rootMove, bool rootMates, int depth) {
    // The mate with best play after the root move, whatever the line shown
    // (in which the side that mates need not take the quickest way, since
    // the search scores every mate alike): the moves of the mating side,
    // the root move counted when it is the root side's. Found once for each
    // root move of a position.
    const PositionKey root = positionKeyOf(board);
    if (mateMemo.move == rootMove && mateMemo.root == root) return mateMemo.mate;
    board.doMove(rootMove);
    const int rest = mateMoves(board, *moveGenerator, !rootMates, mateSearchMoves(depth), plyMoves, MATE_LISTS);
    board.undoMove(rootMove);
    const int mate = rest < 0 ? 0 : rootMates ? 1 + rest : -rest;
    if (mate != 0) mateMemo = {root, rootMove, mate};
    return mate;
}

int AlphaBetaNegamaxSearcher::mateOfLine(Board& board, int plies, bool rootMates, int depth) {
    // The board shows the position at the end of the line shown. The moves
    // of the mating side in the line, then the mate from there, which lies
    // within the depth searched.
    const bool rootSideToMove = plies % 2 == 0;
    const int inLine = rootMates ? (plies + 1) / 2 : plies / 2;
    const int rest = mateMoves(board, *moveGenerator, rootMates == rootSideToMove,
                               std::min((depth - plies) / 2 + 1, mateSearchMoves(depth)), plyMoves, MATE_LISTS);
    // A mate that cannot be found is no mate to announce: the score stays.
    if (rest < 0) return 0;
    return rootMates ? inLine + rest : -(inLine + rest);
}

void AlphaBetaNegamaxSearcher::reportSummary() {
    protocol->reportSummary(nodeCount, readClock() - startClock);
}
