// Reads positions of games from the start position and, for each, algebraic
// texts to convert, one position a line:
//
//   <moves played so far, in plain coordinates> | <algebraic text> ...
//
// and answers each line with one line:
//
//   <each text as read, in plain coordinates> | <coordinates>:<algebraic> ...
//
// The left part has one entry per text given: the word the reader built,
// written as "e2e4", or, when that word is not one the generator makes,
// "?" followed by its coordinates ("?0" for no move). The right part lists
// every generated move of the position, legal or not, with the algebraic
// text this engine writes for it, in generation order.
//
// Consecutive lines of one game share their moves, so only the moves that
// are new since the previous line are played; a line that does not continue
// the previous one starts again from the start position.
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "notation/can_move_parser.h"
#include "notation/san_move_parser.h"
#include "platform/platform.h"
#include "tests/support/test_moves.h"

namespace {

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

}  // namespace

int main() {
    CANMoveParser can;
    SANMoveParser san;
    Board board(startPositionFen);
    std::vector<std::string> played;

    std::string line;
    bool tooLong = false;
    while (platform::readLine(line, 1 << 20, tooLong)) {
        if (tooLong) {
            platform::writeLine("error: line too long");
            return 1;
        }
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos) {
            platform::writeLine("error: no '|' in line: " + line);
            return 1;
        }
        const std::vector<std::string> moves = words(std::string_view(line).substr(0, bar));
        const std::vector<std::string> texts = words(std::string_view(line).substr(bar + 1));

        bool continues = moves.size() >= played.size();
        for (std::size_t i = 0; continues && i < played.size(); ++i) continues = moves[i] == played[i];
        if (!continues) {
            board = Board(startPositionFen);
            played.clear();
        }
        for (std::size_t i = played.size(); i < moves.size(); ++i) {
            const Move m = can.textToMove(moves[i], board);
            if (!test_support::isGenerated(board, m)) {
                platform::writeLine("error: move " + moves[i] + " is not generated after" + line.substr(0, bar));
                return 1;
            }
            board.doMove(m);
            played.push_back(moves[i]);
        }

        const MoveList list = test_support::generated(board);
        std::string answer;
        for (const std::string& text : texts) {
            const Move m = san.textToMove(text, board);
            if (!test_support::isGenerated(board, m)) answer += '?';
            answer += m == NO_MOVE ? std::string("0") : uciMoveText(m);
            answer += ' ';
        }
        answer += '|';
        for (const Move m : list) {
            answer += ' ';
            answer += uciMoveText(m);
            answer += ':';
            answer += san.moveToText(m, board);
        }
        platform::writeLine(answer);
    }
    return 0;
}
