#include "search/alpha_beta_negamax_searcher.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/protocol_handler.h"
#include "platform/platform.h"

AlphaBetaNegamaxSearcher::AlphaBetaNegamaxSearcher(const ProtocolHandler* protocolHandler)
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
    return board.whiteToMove() ? alphaBetaNode<true>(board, depth, alpha, beta, facts)
                               : alphaBetaNode<false>(board, depth, alpha, beta, facts);
}

int AlphaBetaNegamaxSearcher::quiescence(Board& board, int depth, int alpha, int beta) {
    const NodeFacts facts = factsOf(board);
    return board.whiteToMove() ? quiescenceNode<true>(board, depth, alpha, beta, facts)
                               : quiescenceNode<false>(board, depth, alpha, beta, facts);
}

template <bool White>
int AlphaBetaNegamaxSearcher::alphaBetaNode(Board& board, int depth, int alpha, int beta, const NodeFacts& facts) {
    // 1. Count the node; its line starts empty.
    ++nodeCount;
    pvLength[ply] = ply;

    // 2. A captured king ends the line, White's king looked at first.
    if (!facts.whiteKing) return White ? -MATE_SCORE : MATE_SCORE;
    if (!facts.blackKing) return White ? MATE_SCORE : -MATE_SCORE;

    // 3. At the horizon the captures are played out: the quiescence node of
    // the same position counts itself and finds the same kings.
    if (depth <= 0) {
        ++nodeCount;
        return quiescenceBody<White>(board, depth - 1, alpha, beta, facts);
    }

    // 5. A window closed at the bottom leaves nothing to search (making the
    // list first would change nothing: the generator only reads the board).
    int best = -INFINITY_SCORE;
    if (beta <= -INFINITY_SCORE) return best;

    // 4, 6. Every pseudo-legal move, captures first, in generator order; an
    // equal score never replaces an earlier move. The quiet moves are
    // appended only once the captures have not cut off: the list is the same
    // as if they had been there from the start, and so is the search.
    MoveList& moves = plyMoves[ply];
    moves.clear();
    moveGenerator->appendCapturesOf<White>(board, moves);
    bool quietAdded = false;
    for (std::size_t i = 0;; ++i) {
        if (i == moves.size()) {
            if (quietAdded) break;
            moveGenerator->appendQuietMovesOf<White>(board, moves);
            quietAdded = true;
            if (i == moves.size()) break;
        }
        const Move m = moves[i];
        if (best > alpha) alpha = best;
        const NodeFacts reply = factsAfter<White>(facts, board, m);
        int score;
        if (depth > 1 || !settledReply<White>(reply, depth - 1, -alpha, true, score)) {
            ++ply;
            board.doMoveOf<White>(m);
            score = -alphaBetaNode<!White>(board, depth - 1, -beta, -alpha, reply);
            --ply;
            board.undoMoveOf<White>(m);
        }
        if (score > best) {
            best = score;
            copyPvFromNextPly(m);
        }
        if (best >= beta) break;
    }
    return best;
}

template <bool White>
int AlphaBetaNegamaxSearcher::quiescenceNode(Board& board, int depth, int alpha, int beta, const NodeFacts& facts) {
    // 1. Count the node; its line starts empty.
    ++nodeCount;
    pvLength[ply] = ply;

    // 2. The king-capture rule, as in the full-width search.
    if (!facts.whiteKing) return White ? -MATE_SCORE : MATE_SCORE;
    if (!facts.blackKing) return White ? MATE_SCORE : -MATE_SCORE;
    return quiescenceBody<White>(board, depth, alpha, beta, facts);
}

template <bool White>
inline int AlphaBetaNegamaxSearcher::quiescenceBody(Board& board, int depth, int alpha, int beta,
                                                    const NodeFacts& facts) {
    // 3. Deep enough below the horizon: the static score.
    const int standPat = White ? facts.score : -facts.score;
    if (depth <= QUIESCENCE_FLOOR) return standPat;

    // 5-6. Stand pat: the mover may decline every capture. Taken before the
    // captures are made: a cut-off returns the static score, which is also
    // what an empty capture list returns, so the result is the same.
    if (standPat >= beta) return standPat;

    // 4. No capture: the static score.
    MoveList& captures = plyMoves[ply];
    captures.clear();
    moveGenerator->appendCapturesOf<White>(board, captures);
    if (captures.empty()) return standPat;

    // 7. Try each capture.
    int best = standPat;
    for (const Move m : captures) {
        if (best > alpha) alpha = best;
        const NodeFacts reply = factsAfter<White>(facts, board, m);
        int score;
        if (!settledReply<White>(reply, depth - 1, -alpha, false, score)) {
            ++ply;
            board.doMoveOf<White>(m);
            score = -quiescenceNode<!White>(board, depth - 1, -beta, -alpha, reply);
            --ply;
            board.undoMoveOf<White>(m);
        }
        if (score > best) {
            best = score;
            copyPvFromNextPly(m);
        }
        if (best >= beta) break;
    }
    return best;
}

template <bool White>
inline bool AlphaBetaNegamaxSearcher::settledReply(const NodeFacts& reply, int replyDepth, int replyBeta,
                                                   bool horizon, int& score) {
    // The reply node's own steps, with Black to move when White is: its
    // count (two at the horizon, where the full-width node hands over to the
    // quiescence node of the same position), the king-capture rule, then
    // the static score, which it returns at the floor or at its beta.
    int value, nodes = 1;
    if (!reply.whiteKing) {
        value = White ? MATE_SCORE : -MATE_SCORE;
    } else if (!reply.blackKing) {
        value = White ? -MATE_SCORE : MATE_SCORE;
    } else {
        value = White ? -reply.score : reply.score;
        int quiescenceDepth = replyDepth;
        if (horizon) {
            nodes = 2;
            quiescenceDepth = replyDepth - 1;
        }
        if (quiescenceDepth > QUIESCENCE_FLOOR && value < replyBeta) return false;
    }
    nodeCount += nodes;
    pvLength[ply + 1] = ply + 1;
    score = -value;
    return true;
}

void AlphaBetaNegamaxSearcher::search(Board& board, std::vector<RootMove>& rootMoves, int depth) {
    startClock = platform::processorMicros();
    nodeCount = 0;
    ply = 1;
    pvLength[1] = 1;
    int best = -INFINITY_SCORE, alpha = -INFINITY_SCORE;
    Move bestMove = NO_MOVE;
    const NodeFacts rootFacts = factsOf(board);

    // No cut-off at the root: every legal move gets its score, the best one
    // exactly, the others an upper bound.
    for (RootMove& entry : rootMoves) {
        ++ply;
        board.doMove(entry.move);
        if (!moveGenerator->isLegalPosition(board)) {
            --ply;
            board.undoMove(entry.move);
            continue;
        }
        if (best > alpha) alpha = best;
        // The board shows the position after the move: the reply's side.
        const int score =
            board.whiteToMove()
                ? -alphaBetaNode<true>(board, depth - 1, -INFINITY_SCORE, -alpha,
                                       factsAfter<false>(rootFacts, board, entry.move))
                : -alphaBetaNode<false>(board, depth - 1, -INFINITY_SCORE, -alpha,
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
        if (newBest && post) reportNewBest(board, depth, score);
    }
    reportSummary();

    // The best move wins ties at the next sort.
    if (bestMove != NO_MOVE)
        for (RootMove& entry : rootMoves)
            if (entry.move == bestMove) entry.score += 1;
}

namespace {
std::int32_t truncateToInt32(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return INT_MAX;
    if (x <= -2147483648.0) return INT_MIN;
    return static_cast<std::int32_t>(x);
}
}  // namespace

void AlphaBetaNegamaxSearcher::reportNewBest(Board& board, int depth, int score) {
    // The line is written on the root position: each move is converted before
    // it is played, and all are taken back afterwards.
    const bool uci = protocol->mode == UCI_MODE;
    std::size_t length = 0;
    pvText[0] = '\0';
    int played = 1;
    for (; played < pvLength[1]; ++played) {
        const Move m = pv[1][played];
        const std::string text = uci ? uciMoveText(m) : notation.moveToText(m, board);
        if (length + text.size() + 1 < sizeof pvText) {
            std::memcpy(pvText + length, text.data(), text.size());
            length += text.size();
            pvText[length++] = ' ';
            pvText[length] = '\0';
        }
        board.doMove(m);
    }
    for (int i = played - 1; i >= 1; --i) board.undoMove(pv[1][i]);

    const std::int32_t centis =
        truncateToInt32(static_cast<double>(platform::processorMicros() - startClock) / 1000000.0 * 100.0);
    char line[700];
    if (uci)
        std::snprintf(line, sizeof line, "info depth %d score cp %d time %d nodes %d pv %s\n", depth, score,
                      truncateToInt32(static_cast<double>(centis) * 10), nodeCount, pvText);
    else
        std::snprintf(line, sizeof line, "%i %i %i %i %s\n", depth, score, centis, nodeCount, pvText);
    platform::write(line);
}

void AlphaBetaNegamaxSearcher::reportSummary() {
    char line[160];
    std::snprintf(line, sizeof line, "Analysed:%d\n", nodeCount);
    platform::write(line);
    const double seconds = static_cast<double>(platform::processorMicros() - startClock) / 1000000.0;
    // A search too short for the clock to see has no meaningful speed: 0.
    const std::int32_t speed = seconds > 0 ? truncateToInt32(nodeCount / seconds) : 0;
    if (protocol->mode == UCI_MODE)
        std::snprintf(line, sizeof line, "info time %d nps %d\n", truncateToInt32(seconds * 1000), speed);
    else
        std::snprintf(line, sizeof line, "Search time: %g Speed: %d nodes/s.\n", seconds, speed);
    platform::write(line);
}
