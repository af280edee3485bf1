// Both notation readers on arbitrary text against arbitrary positions. The
// input's first line is a position text; every further line is a move text,
// read by the coordinate and the algebraic reader on the current position.
// For every generated move both writers run, and what they write must read
// back as the same word. A text that one of the readers turns into a
// generated move is played, so that later lines meet en passant chances,
// lost castling rights and promotions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/board.h"
#include "fuzz/fuzz_input.h"
#include "notation/can_move_parser.h"
#include "notation/san_move_parser.h"
#include "tests/support/board_check.h"
#include "tests/support/test_moves.h"

namespace {

struct Parts {
    CANMoveParser coordinate;
    SANMoveParser algebraic;
};

Parts& parts() {
    static Parts* p = new Parts();
    return *p;
}

[[noreturn]] void fail(const std::string& what, const std::string& input) {
    std::fprintf(stderr, "notation fuzzer: %s\n  input: %s\n", what.c_str(), input.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!fuzz_input::silenceStandardOutput()) return 0;
    parts();
    test_support::generator();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::string> text = fuzz_input::text(data, size);
    if (!text) return -1;
    const std::string& input = *text;
    Parts& p = parts();

    std::size_t end = input.find('\n');
    const std::string fen = input.substr(0, end);
    Board board(fen.c_str());

    for (int lines = 0; end != std::string::npos && lines < 64; ++lines) {
        const std::size_t start = end + 1;
        end = input.find('\n', start);
        const std::string_view text =
            std::string_view(input).substr(start, end == std::string::npos ? std::string::npos : end - start);

        const Board before = board;
        const Move byCoordinate = p.coordinate.textToMove(text, board);
        const Move byAlgebraic = p.algebraic.textToMove(text, board);
        if (const std::string f = board_check::differenceFault(before, board); !f.empty())
            fail("a reader changed the board: " + f, input);

        for (const Move m : test_support::generated(board)) {
            const std::string what = "move " + board_check::hexText(m) + ": ";
            const std::string coordinateText = p.coordinate.moveToText(m, board);
            if (coordinateText.empty() || coordinateText.size() > 6) fail(what + "coordinate text " + coordinateText, input);
            const std::string uci = uciMoveText(m);
            if (p.coordinate.textToMove(uci, board) != m)
                fail(what + uci + " reads back as " + board_check::hexText(p.coordinate.textToMove(uci, board)), input);

            const std::string algebraic = p.algebraic.moveToText(m, board);
            if (const std::string f = board_check::differenceFault(before, board); !f.empty())
                fail(what + "writing " + algebraic + " changed the board: " + f, input);
            if (algebraic.empty() || algebraic.size() > 7) fail(what + "algebraic text " + algebraic, input);
            const Move back = p.algebraic.textToMove(algebraic, board);
            if (back != m) fail(what + algebraic + " reads back as " + board_check::hexText(back), input);
        }

        const Move play = test_support::isGenerated(board, byCoordinate)  ? byCoordinate
                          : test_support::isGenerated(board, byAlgebraic) ? byAlgebraic
                                                                          : NO_MOVE;
        if (play != NO_MOVE) {
            board.doMove(play);
            if (const std::string f = board_check::consistencyFault(board); !f.empty())
                fail("after " + board_check::hexText(play) + ": " + f, input);
        }
    }
    return 0;
}
