// Counts the legal leaf nodes of a position to a given depth, per root move,
// to check the move generator against published figures and other engines.
//
//   perft DEPTH [FEN | startpos [moves M1 M2 ...]]
//
// Moves are in coordinate form (e2e4, e7e8q) and are played from the given
// position, so that the history carries the en passant right.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/board.h"
#include "movegen/move_generator.h"
#include "notation/can_move_parser.h"
#include "platform/platform.h"

namespace {

std::uint64_t perft(Board& board, const MoveGenerator& gen, MoveList* lists, int depth) {
    MoveList& moves = lists[depth];
    moves.clear();
    gen.appendCaptures(board, moves);
    gen.appendQuietMoves(board, moves);
    std::uint64_t nodes = 0;
    for (const Move m : moves) {
        board.doMove(m);
        if (gen.isLegalPosition(board)) nodes += depth == 1 ? 1 : perft(board, gen, lists, depth - 1);
        board.undoMove(m);
    }
    return nodes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: perft DEPTH [FEN | startpos [moves M1 M2 ...]]\n");
        return 2;
    }
    const int depth = std::atoi(argv[1]);
    if (depth < 1 || depth > 20) {
        std::fprintf(stderr, "perft: depth must be 1 to 20\n");
        return 2;
    }
    std::string fen = startPositionFen;
    int i = 2;
    if (i < argc && std::strcmp(argv[i], "startpos") == 0) {
        ++i;
    } else if (i < argc) {
        // The FEN may come as one argument or as its separate fields.
        fen.clear();
        for (; i < argc && std::strcmp(argv[i], "moves") != 0; ++i) {
            if (!fen.empty()) fen += ' ';
            fen += argv[i];
        }
    }
    Board board(fen.c_str());
    MoveGenerator gen;
    CANMoveParser parser;
    if (i < argc && std::strcmp(argv[i], "moves") == 0) {
        for (++i; i < argc; ++i) {
            const Move m = parser.textToMove(argv[i], board);
            const auto moves = gen.generateMoves(board);
            bool found = false;
            for (const Move c : *moves) found = found || c == m;
            if (!found) {
                std::fprintf(stderr, "perft: %s is not a move here\n", argv[i]);
                return 1;
            }
            board.doMove(m);
        }
    }

    static MoveList lists[21];
    const std::int64_t start = platform::processorMicros();
    std::uint64_t total = 0;
    const auto root = gen.generateMoves(board);
    for (const Move m : *root) {
        board.doMove(m);
        if (gen.isLegalPosition(board)) {
            const std::uint64_t n = depth == 1 ? 1 : perft(board, gen, lists, depth - 1);
            board.undoMove(m);
            std::printf("%s: %llu\n", uciMoveText(m).c_str(), static_cast<unsigned long long>(n));
            total += n;
        } else {
            board.undoMove(m);
        }
    }
    const double seconds = static_cast<double>(platform::processorMicros() - start) / 1000000.0;
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(total));
    std::printf("Speed: %.0f nodes/second\n", seconds > 0 ? static_cast<double>(total) / seconds : 0.0);
    return 0;
}
