// Counts the legal leaf nodes of a position to a given depth, per root move,
// to check the move generator against published figures and other engines.
//
//   perft DEPTH [FEN | startpos [moves M1 M2 ...]]
//   perft --suite FILE [MAXNODES]
//
// Moves are in coordinate form (e2e4, e7e8q) and are played from the given
// position. A FEN whose en passant field names the square a pawn has just
// passed gives that capture as well.
//
// A suite file holds lines "FEN ;D1 n ;D2 n ...", the usual form of
// published perft suites (blank lines and lines starting with "#" are
// skipped). Every depth whose count n is at most MAXNODES (10,000,000 unless
// given) is checked; each mismatch prints one line and then the per-move
// counts of that position at that depth. The run ends with
// "N passed, N failed" and exits with status 1 if anything failed.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "movegen/move_generator.h"
#include "notation/can_move_parser.h"
#include "platform/platform.h"
#include "tools/perft/leaf_counter.h"

namespace {

constexpr int MAX_DEPTH = 20;
constexpr std::uint64_t DEFAULT_SUITE_MAX_NODES = 10000000;

// The count of every legal root move, printed as "e2e4: 20" when asked for;
// the total.
std::uint64_t divide(Board& board, const MoveGenerator& gen, int depth, bool print) {
    static_assert(MAX_DEPTH <= LeafCounter::MAX_DEPTH + 1, "the counter takes every depth below the root");
    LeafCounter counter(gen);
    std::uint64_t total = 0;
    const auto root = gen.generateMoves(board);
    for (const Move m : *root) {
        board.doMove(m);
        const bool legal = gen.isLegalPosition(board);
        const std::uint64_t n = !legal ? 0 : depth == 1 ? 1 : counter.count(board, depth - 1);
        board.undoMove(m);
        if (!legal) continue;
        if (print) std::printf("%s: %llu\n", uciMoveText(m).c_str(), static_cast<unsigned long long>(n));
        total += n;
    }
    return total;
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole decimal number, nothing before or after it.
bool readCount(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

struct Expectation {
    int depth;
    std::uint64_t nodes;
};

// "FEN ;D1 n ;D2 n ..." into the FEN and its counts; false when a part after
// the FEN is not "D<depth> <count>".
bool readSuiteLine(const std::string& line, std::string& fen, std::vector<Expectation>& expected) {
    std::size_t semicolon = line.find(';');
    fen = trimmed(line.substr(0, semicolon));
    expected.clear();
    while (semicolon != std::string::npos) {
        const std::size_t next = line.find(';', semicolon + 1);
        const std::string part = trimmed(line.substr(semicolon + 1, next == std::string::npos ? next : next - semicolon - 1));
        semicolon = next;
        const std::size_t blank = part.find_first_of(" \t");
        std::uint64_t depth = 0, nodes = 0;
        if (part.size() < 2 || part[0] != 'D' || blank == std::string::npos ||
            !readCount(part.substr(1, blank - 1), depth) || !readCount(trimmed(part.substr(blank)), nodes) ||
            depth < 1 || depth > MAX_DEPTH)
            return false;
        expected.push_back({static_cast<int>(depth), nodes});
    }
    return !fen.empty() && !expected.empty();
}

int runSuite(const char* path, std::uint64_t maxNodes) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "perft: cannot read %s\n", path);
        return 2;
    }
    MoveGenerator gen;
    int passed = 0, failed = 0;
    std::string line, fen;
    std::vector<Expectation> expected;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        if (!readSuiteLine(content, fen, expected)) {
            std::printf("line %d: not \"FEN ;D1 n ;D2 n ...\": %s\n", number, content.c_str());
            ++failed;
            continue;
        }
        for (const Expectation& e : expected) {
            if (e.nodes > maxNodes) continue;
            Board board(fen.c_str());
            const std::uint64_t nodes = divide(board, gen, e.depth, false);
            if (nodes == e.nodes) {
                ++passed;
                continue;
            }
            ++failed;
            std::printf("line %d: depth %d expected %llu, got %llu: %s\n", number, e.depth,
                        static_cast<unsigned long long>(e.nodes), static_cast<unsigned long long>(nodes),
                        fen.c_str());
            divide(board, gen, e.depth, true);
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    if (passed + failed == 0) {
        std::fprintf(stderr, "perft: no count of %s is within %llu nodes\n", path,
                     static_cast<unsigned long long>(maxNodes));
        return 1;
    }
    return failed ? 1 : 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: perft DEPTH [FEN | startpos [moves M1 M2 ...]]\n"
                 "       perft --suite FILE [MAXNODES]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    if (std::strcmp(argv[1], "--suite") == 0) {
        std::uint64_t maxNodes = DEFAULT_SUITE_MAX_NODES;
        if (argc < 3 || argc > 4 || (argc == 4 && !readCount(argv[3], maxNodes))) return usage();
        return runSuite(argv[2], maxNodes);
    }
    const int depth = std::atoi(argv[1]);
    if (depth < 1 || depth > MAX_DEPTH) {
        std::fprintf(stderr, "perft: depth must be 1 to %d\n", MAX_DEPTH);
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

    const std::int64_t start = platform::processorMicros();
    const std::uint64_t total = divide(board, gen, depth, true);
    const double seconds = static_cast<double>(platform::processorMicros() - start) / 1000000.0;
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(total));
    std::printf("Speed: %.0f nodes/second\n", seconds > 0 ? static_cast<double>(total) / seconds : 0.0);
    return 0;
}
