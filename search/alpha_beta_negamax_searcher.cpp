#include "search/alpha_beta_negamax_searcher.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/protocol_handler.h"
#include "platform/platform.h"

AlphaBetaNegamaxSearcher::AlphaBetaNegamaxSearcher(const ProtocolHandler* protocolHandler)
    : Searcher(protocolHandler), plyMoves(MAX_PLY) {
    pvLength[0] = 0;
    pvText[0] = '\0';
}

int AlphaBetaNegamaxSearcher::alphaBeta(Board& board, int depth, int alpha, int beta) {
    // 1. Count the node; its line starts empty.
    ++nodeCount;
    pvLength[ply] = ply;

    // 2. A captured king ends the line, White's king looked at first.
    if (!board.whiteKing()) return board.whiteToMove() ? -MATE_SCORE : MATE_SCORE;
    if (!board.blackKing()) return board.whiteToMove() ? MATE_SCORE : -MATE_SCORE;

    // 3. At the horizon the captures are played out.
    if (depth <= 0) return quiescence(board, depth - 1, alpha, beta);

    // 4. Every pseudo-legal move, captures first, in generator order.
    MoveList& moves = plyMoves[ply];
    moves.clear();
    moveGenerator->appendCaptures(board, moves);
    moveGenerator->appendQuietMoves(board, moves);
    int best = -INFINITY_SCORE;

    // 5. A window closed at the bottom leaves nothing to search.
    if (beta <= -INFINITY_SCORE) return best;

    // 6. Try each move; an equal score never replaces an earlier move.
    for (const Move m : moves) {
        ++ply;
        board.doMove(m);
        if (best > alpha) alpha = best;
        const int score = -alphaBeta(board, depth - 1, -beta, -alpha);
        --ply;
        if (score > best) {
            best = score;
            copyPvFromNextPly(m);
        }
        board.undoMove(m);
        if (best >= beta) break;
    }
    return best;
}

int AlphaBetaNegamaxSearcher::quiescence(Board& board, int depth, int alpha, int beta) {
    // 1. Count the node; its line starts empty.
    ++nodeCount;
    pvLength[ply] = ply;

    // 2. The king-capture rule, as in the full-width search.
    if (!board.whiteKing()) return board.whiteToMove() ? -MATE_SCORE : MATE_SCORE;
    if (!board.blackKing()) return board.whiteToMove() ? MATE_SCORE : -MATE_SCORE;

    // 3. Deep enough below the horizon: the static score.
    if (depth <= QUIESCENCE_FLOOR) return staticScore(board);

    // 4. No capture: the static score.
    MoveList& captures = plyMoves[ply];
    captures.clear();
    moveGenerator->appendCaptures(board, captures);
    if (captures.empty()) return staticScore(board);

    // 5-6. Stand pat: the mover may decline every capture.
    int best = staticScore(board);
    if (best >= beta) return best;

    // 7. Try each capture.
    for (const Move m : captures) {
        ++ply;
        board.doMove(m);
        if (best > alpha) alpha = best;
        const int score = -quiescence(board, depth - 1, -beta, -alpha);
        --ply;
        if (score > best) {
            best = score;
            copyPvFromNextPly(m);
        }
        board.undoMove(m);
        if (best >= beta) break;
    }
    return best;
}

void AlphaBetaNegamaxSearcher::search(Board& board, std::vector<RootMove>& rootMoves, int depth) {
    startClock = platform::processorMicros();
    nodeCount = 0;
    ply = 1;
    pvLength[1] = 1;
    int best = -INFINITY_SCORE, alpha = -INFINITY_SCORE;
    Move bestMove = NO_MOVE;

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
        const int score = -alphaBeta(board, depth - 1, -INFINITY_SCORE, -alpha);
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
