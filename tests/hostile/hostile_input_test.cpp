// Whatever an interface or a person types, the engine must not crash, hang
// beyond its search or corrupt its board: a malformed command is ignored or
// refused, and the next command is served as usual. These tests drive a whole
// Engine through Engine::handleLine and look at its output and its boards.
//
// Built twice (tests.cmake): against the engine as it ships, and against the
// engine with the fast fuzzing clock, where every timed search ends after its
// minimum depth, so that searches after huge clock settings can be run as
// well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "notation/can_move_parser.h"
#include "tests/support/board_check.h"
#include "tests/support/test_moves.h"
#include "tests/support/test_random.h"

namespace {

using test_support::legalMoves;

// An Engine whose standard output is captured; each command returns what the
// engine printed for it. The book switch is off unless a test sets it.
class Session {
public:
    explicit Session(bool book = false) {
        bookEnabled = book;
        std::srand(1);
        testing::internal::CaptureStdout();
        engine = std::make_unique<Engine>();
        take();
    }
    ~Session() {
        testing::internal::GetCapturedStdout();
        bookEnabled = false;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::string send(std::string_view line) {
        engine->handleLine(line);
        return take();
    }
    // What was printed since the last command.
    std::string take() {
        std::string text = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return text;
    }

    std::unique_ptr<Engine> engine;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The coordinate texts (as "showmoves" lists them) of the moves that do not
// leave the mover's king attacked.
std::vector<std::string> legalMoveTexts(const Board& board) {
    Board b = board;
    CANMoveParser parser;
    std::vector<std::string> texts;
    for (const Move m : legalMoves(b)) texts.push_back(parser.moveToText(m, b));
    return texts;
}

// The same moves in pure coordinates, as the engine writes them after "move ".
std::vector<std::string> legalMoveWords(const Board& board) {
    std::vector<std::string> words;
    for (const Move m : legalMoves(board)) words.push_back(uciMoveText(m));
    return words;
}

void expectConsistentBoards(const Session& s) {
    EXPECT_EQ(board_check::consistencyFault(*s.engine->board), "");
    EXPECT_EQ(board_check::consistencyFault(s.engine->openingBook->board()), "");
}

// The engine answers the next commands exactly as a fresh one would. Leaves
// it in xboard mode, out of force mode.
void expectServed(Session& s) {
    EXPECT_EQ(s.send("xboard"), "feature done=0\n");
    EXPECT_EQ(s.send("uci"),
              "id name Tormalind\nid author Orvandel\n"
              "option name useInternalOpeningBook type check default false\nuciok\n");
    EXPECT_EQ(s.send("isready"), "readyok\n");
    EXPECT_EQ(s.send("xboard"), "feature done=0\n");
    const std::vector<std::string> features = linesOf(s.send("protover 2"));
    ASSERT_EQ(features.size(), 12u);
    EXPECT_EQ(features.back(), "feature done=1");
    expectConsistentBoards(s);
}

// xboard "go" (with "st 0") in the current position: a move that is legal
// there, played on the game board, or no move at all when there is none.
void expectEngineMove(Session& s) {
    EXPECT_EQ(s.send("st 0"), "");
    const Board before = *s.engine->board;
    const std::vector<std::string> legal = legalMoveWords(before);
    const std::string output = s.send("go");
    std::string move;
    for (const std::string& line : linesOf(output))
        if (line.rfind("move ", 0) == 0) move = line.substr(5);
    if (legal.empty()) {
        EXPECT_EQ(move, "") << output;
        EXPECT_EQ(board_check::differenceFault(before, *s.engine->board), "");
    } else {
        EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << "move \"" << move << "\"\n" << output;
        EXPECT_EQ(s.engine->board->history.size(), before.history.size() + 1);
    }
    expectConsistentBoards(s);
}

const std::string HUNDRED_THOUSAND_Q(100000, 'Q');

// ---------------------------------------------------------------------------
// Lines of 100,000 characters reach the handlers whole (the command loop
// drops lines longer than its buffer before this; the end-to-end scripts
// cover that).

struct LongLineCase {
    const char* name;
    std::string line;
    // What the game board must be afterwards; nullptr: unchanged.
    const char* boardAfter;
};

class HostileLongLines : public testing::TestWithParam<LongLineCase> {};

TEST_P(HostileLongLines, AreHandledAndTheNextCommandIsServed) {
    Session s;
    EXPECT_EQ(s.send("force"), "");
    const Board before = *s.engine->board;
    const std::string output = s.send(GetParam().line);
    if (GetParam().boardAfter) {
        EXPECT_TRUE(*s.engine->board == Board(GetParam().boardAfter)) << output.substr(0, 2000);
    } else {
        EXPECT_EQ(board_check::differenceFault(before, *s.engine->board), "");
    }
    expectConsistentBoards(s);
    expectServed(s);
    expectEngineMove(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLongLines,
    testing::Values(
        LongLineCase{"UnknownWord", std::string(100000, 'x'), nullptr},
        LongLineCase{"OnlyBlanks", std::string(100000, ' '), nullptr},
        LongLineCase{"UsermoveOfOneLongWord", "usermove " + std::string(100000, 'e'), nullptr},
        LongLineCase{"UsermoveThenManyWords", "usermove e2e4" + std::string(100000, ' ') + "e7e5",
                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
        LongLineCase{"SetboardOfQueens", "setboard " + HUNDRED_THOUSAND_Q,
                     "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ b"},
        LongLineCase{"SetboardOfSlashes", "setboard " + std::string(100000, '/'), "8/8/8/8/8/8/8/8 b"},
        LongLineCase{"SetboardWithLongTail",
                     "setboard 4k3/8/8/8/8/8/8/4K3 w " + std::string(100000, '-'), "4k3/8/8/8/8/8/8/4K3 w - -"},
        LongLineCase{"SetboardOfUnknownCharacters", "setboard " + std::string(100000, '9'), "8/8/8/8/8/8/8/8 b"},
        LongLineCase{"LevelOfLongNumbers",
                     "level " + std::string(100000, '9') + " " + std::string(100000, '9') + ":" +
                         std::string(100000, '9') + " " + std::string(100000, '9'),
                     nullptr},
        LongLineCase{"StOfALongNumber", "st " + std::string(100000, '9'), nullptr},
        LongLineCase{"TimeOfALongNegativeNumber", "time -" + std::string(100000, '9'), nullptr},
        LongLineCase{"ManyUnknownWords", [] {
                         std::string line;
                         while (line.size() < 100000) line += "e2e4x ";
                         return line;
                     }(),
                     nullptr},
        // A bare move is "usermove" with that move: the words after it are
        // not read.
        LongLineCase{"BareMoveThenManyWords", [] {
                         std::string line;
                         while (line.size() < 100000) line += "e2e4 ";
                         return line;
                     }(),
                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}),
    [](const testing::TestParamInfo<LongLineCase>& c) { return std::string(c.param.name); });

// UCI "go" always gives the search 10 seconds, so the tests that use it are
// in the slow suites (with the fast clock they are quick).
TEST(HostileUciSlow, PositionSetoptionAndGoOfHundredThousandCharacters) {
    Session s;
    EXPECT_NE(s.send("uci"), "");
    // One word that is no move: refused with the diagnostic, the board stays.
    const std::string refused = s.send("position startpos moves " + std::string(100000, 'a'));
    EXPECT_NE(refused.find("possiblemoves:"), std::string::npos);
    EXPECT_TRUE(*s.engine->board == Board(startPositionFen));
    // A FEN word of 100,000 characters.
    EXPECT_EQ(s.send("position fen " + HUNDRED_THOUSAND_Q + " w - - 0 1"), "");
    EXPECT_EQ(s.engine->board->w_queen, ~Bitboard{0});
    EXPECT_EQ(s.send("setoption name " + std::string(100000, 'u') + " value false"), "");
    EXPECT_EQ(s.send("setoption name useInternalOpeningBook value " + std::string(100000, 'f')), "");
    EXPECT_TRUE(bookEnabled);
    EXPECT_EQ(s.send("setoption name useInternalOpeningBook value false"), "");
    EXPECT_EQ(s.send("position startpos"), "");
    // "go" and then 100,000 blanks and words: the words are not read.
    const std::vector<std::string> lines = linesOf(s.send("go" + std::string(100000, ' ') + "infinite"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("bestmove ", 0), 0u) << lines.back();
    expectServed(s);
}

// ---------------------------------------------------------------------------
// Every command that takes words, with too few of them: the line is ignored.
// Nothing is printed, and the board, the clock settings and the book switch
// stay as they were.

struct MissingArgumentsCase {
    const char* mode;  // "xboard" or "uci"
    const char* line;
};

class HostileMissingArguments : public testing::TestWithParam<MissingArgumentsCase> {};

TEST_P(HostileMissingArguments, AreIgnored) {
    Session s;
    if (std::string_view(GetParam().mode) == "uci") s.send("uci");
    s.send("level 40 5 0");
    const Board before = *s.engine->board;
    const TimeControl clock = s.engine->timeControl;
    const bool force = s.engine->protocolHandler->forceMode;

    EXPECT_EQ(s.send(GetParam().line), "");

    EXPECT_EQ(board_check::differenceFault(before, *s.engine->board), "");
    EXPECT_EQ(s.engine->timeControl.mode, clock.mode);
    EXPECT_EQ(s.engine->timeControl.movesPerSession, clock.movesPerSession);
    EXPECT_EQ(s.engine->timeControl.movesLeft, clock.movesLeft);
    EXPECT_EQ(s.engine->timeControl.timeLeft, clock.timeLeft);
    EXPECT_EQ(s.engine->timeControl.incrementSeconds, clock.incrementSeconds);
    EXPECT_EQ(s.engine->timeControl.fixedSeconds, clock.fixedSeconds);
    EXPECT_EQ(s.engine->protocolHandler->forceMode, force);
    EXPECT_FALSE(bookEnabled);
    expectServed(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileMissingArguments,
    testing::Values(MissingArgumentsCase{"xboard", "usermove"}, MissingArgumentsCase{"xboard", "usermove   "},
                    MissingArgumentsCase{"xboard", "setboard"}, MissingArgumentsCase{"xboard", "setboard    "},
                    MissingArgumentsCase{"xboard", "level"}, MissingArgumentsCase{"xboard", "level 40"},
                    MissingArgumentsCase{"xboard", "level 40 5"}, MissingArgumentsCase{"xboard", "st"},
                    MissingArgumentsCase{"xboard", "st  "}, MissingArgumentsCase{"xboard", "time"},
                    MissingArgumentsCase{"uci", "setoption"}, MissingArgumentsCase{"uci", "setoption name"},
                    MissingArgumentsCase{"uci", "setoption name useInternalOpeningBook"},
                    MissingArgumentsCase{"uci", "setoption name useInternalOpeningBook value"},
                    MissingArgumentsCase{"uci", "position"}, MissingArgumentsCase{"uci", "position fen"},
                    MissingArgumentsCase{"uci", "position fen moves"},
                    MissingArgumentsCase{"uci", "position fen    moves   "}),
    [](const testing::TestParamInfo<MissingArgumentsCase>& c) {
        std::string name = std::string(c.param.mode) + "_";
        for (const char ch : std::string_view(c.param.line)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name + "_" + std::to_string(c.index);
    });

// ---------------------------------------------------------------------------
// Numbers far outside 32 bits: read like atoi but saturated at the ends of
// the range, so that nothing overflows; a negative number of moves per
// session is refused.

struct ExtremeNumberCase {
    const char* line;
    int secondsForMove;  // what the next move is given
};

class HostileExtremeNumbers : public testing::TestWithParam<ExtremeNumberCase> {};

TEST_P(HostileExtremeNumbers, SaturateAndTheEngineStillPlays) {
    Session s;
    EXPECT_EQ(s.send(GetParam().line), "");
    EXPECT_EQ(s.engine->timeControl.secondsForMove(), GetParam().secondsForMove);
    s.take();  // the "tl" line of level mode
    EXPECT_GE(s.engine->timeControl.movesLeft, s.engine->timeControl.mode == LEVEL_MODE ? 1 : 0);
#ifdef TORMALIND_FAST_CLOCK
    // With the fast clock a search given any budget ends after depth 3.
    const std::vector<std::string> lines = linesOf(s.send("go"));
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Searching during " + std::to_string(GetParam().secondsForMove) + " seconds."),
              lines.end());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Analysed:", 0) == 0; }),
              3);
    EXPECT_EQ(lines.back().rfind("move ", 0), 0u) << lines.back();
#endif
    expectServed(s);
    expectEngineMove(s);
}

constexpr int MAX = INT_MAX;
constexpr int MIN = INT_MIN;

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileExtremeNumbers,
    testing::Values(ExtremeNumberCase{"st 99999999999", MAX}, ExtremeNumberCase{"st -2147483649", MIN},
                    ExtremeNumberCase{"st 2147483648", MAX}, ExtremeNumberCase{"st -99999999999999999999999", MIN},
                    // A clock's seconds are capped at half of its time left,
                    // without increment at a third.
                    ExtremeNumberCase{"level 99999999999 99999999999 99999999999", MAX / 2},
                    ExtremeNumberCase{"level 1 99999999999:99999999999 0", MAX / 3},
                    ExtremeNumberCase{"level 0 -2147483649 -2147483649", MIN},
                    ExtremeNumberCase{"level 2147483647 0 0", 0},
                    ExtremeNumberCase{"level 0 2147483647:2147483647 2147483647", MAX / 2},
                    ExtremeNumberCase{"level -2147483649 5 0", 10},
                    ExtremeNumberCase{"level -1 5 0", 10},
                    ExtremeNumberCase{"time 99999999999", 10},
                    ExtremeNumberCase{"time -2147483649", 10}),
    [](const testing::TestParamInfo<ExtremeNumberCase>& c) { return "case" + std::to_string(c.index); });

TEST(HostileExtremeNumbersLevel, TimeAfterLevelCountsDownWithoutOverflow) {
    Session s;
    s.send("level 1 99999999999 0");
    for (const char* t : {"time 99999999999", "time -2147483649", "time 0", "time 2147483647"}) {
        EXPECT_EQ(s.send(t), "");
        EXPECT_EQ(s.engine->timeControl.movesLeft, 1);
    }
    EXPECT_EQ(s.engine->timeControl.timeLeft, MAX / 40);
    s.send("level 2147483647 5 0");
    EXPECT_EQ(s.engine->timeControl.movesLeft, MAX);
    s.send("time -2147483649");
    EXPECT_EQ(s.engine->timeControl.movesLeft, MAX - 1);
    EXPECT_EQ(s.engine->timeControl.timeLeft, MIN / 40);
    EXPECT_EQ(s.engine->timeControl.secondsForMove(), 0);
    s.take();
    expectServed(s);
}

// ---------------------------------------------------------------------------
// Positions no game reaches. The engine loads them, lists their moves, and
// either plays a legal move or none, and goes on serving.

struct StrangePositionCase {
    const char* name;
    const char* fen;
};

class HostileStrangePositions : public testing::TestWithParam<StrangePositionCase> {};

TEST_P(HostileStrangePositions, AreLoadedSearchedAndServed) {
    Session s;
    s.send(std::string("setboard ") + GetParam().fen);
    expectConsistentBoards(s);

    const std::vector<std::string> shown = linesOf(s.send("showmoves"));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Legal moves:");
    std::vector<std::string> listed(shown.begin() + 1, shown.end());
    std::vector<std::string> legal = legalMoveTexts(*s.engine->board);
    std::sort(listed.begin(), listed.end());
    std::sort(legal.begin(), legal.end());
    EXPECT_EQ(listed, legal);

    // Every listed move is also accepted from the user, and taken back
    // exactly by starting again from the same text.
    EXPECT_EQ(s.send("force"), "");
    CANMoveParser parser;
    const Board start = *s.engine->board;
    for (const Move m : legalMoves(start)) {
        s.send(std::string("setboard ") + GetParam().fen);
        Board check = start;
        check.doMove(m);
        EXPECT_EQ(s.send("usermove " + uciMoveText(m)), "user has moved:" + uciMoveText(m) + "\n");
        EXPECT_TRUE(*s.engine->board == check) << uciMoveText(m);
        expectConsistentBoards(s);
    }

    s.send(std::string("setboard ") + GetParam().fen);
    expectEngineMove(s);
    expectServed(s);
}

class HostileStrangePositionsUciSlow : public testing::TestWithParam<StrangePositionCase> {};

TEST_P(HostileStrangePositionsUciSlow, AreSearchedFromPositionFen) {
    Session s;
    s.send("uci");
    s.send(std::string("position fen ") + GetParam().fen);
    const Board before = *s.engine->board;
    const std::vector<std::string> legal = legalMoveTexts(before);
    const std::vector<std::string> lines = linesOf(s.send("go"));
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    ASSERT_EQ(last.rfind("bestmove ", 0), 0u) << last;
    if (legal.empty()) {
        EXPECT_EQ(last, "bestmove 0000");
    } else {
        // UCI writes origin and target only: compare with the squares of the
        // legal moves.
        bool found = false;
        for (const Move m : legalMoves(before)) found = found || "bestmove " + uciMoveText(m) == last;
        EXPECT_TRUE(found) << last;
    }
    expectServed(s);
}

const StrangePositionCase strangePositions[] = {
        StrangePositionCase{"Empty", "8/8/8/8/8/8/8/8 w - - 0 1"},
        StrangePositionCase{"NoKingsWhiteToMove", "8/8/3q4/8/8/4Q3/8/8 w - - 0 1"},
        StrangePositionCase{"NoKingsBlackToMove", "r6r/pppppppp/8/8/8/8/PPPPPPPP/R6R b KQkq - 0 1"},
        StrangePositionCase{"OnlyAWhiteKing", "8/8/8/8/4K3/8/8/8 w - - 0 1"},
        StrangePositionCase{"OnlyAWhiteKingBlackToMove", "8/8/8/8/4K3/8/8/8 b - - 0 1"},
        StrangePositionCase{"OnlyABlackKing", "8/8/8/4k3/8/8/8/8 w - - 0 1"},
        StrangePositionCase{"BlackKingAgainstAnArmy", "4k3/8/8/8/8/8/PPPPPPPP/RNBQ1BNR b - - 0 1"},
        StrangePositionCase{"TwoKingsEach", "k6k/8/8/8/8/8/8/K6K w - - 0 1"},
        StrangePositionCase{"PawnsOnTheLastRanks", "PPPPPPPP/8/8/4k3/8/8/8/4K2p w - - 0 1"},
        StrangePositionCase{"PawnsOnTheirFirstRanks", "pppppppp/8/8/4k3/8/8/8/PPPPKPPP w - - 0 1"},
        StrangePositionCase{"PawnsOnTheirFirstRanksBlackToMove", "pppkpppp/8/8/8/8/8/8/PPPPKPPP b - - 0 1"},
        StrangePositionCase{"SixtyQueensBothSides", "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQKQ/qqqqqqkq/qqqqqqqq/qqqqqqqq/qqqqqq2 w - - 0 1"},
        StrangePositionCase{"SixtyWhiteQueens", "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQK2k w - - 0 1"},
        StrangePositionCase{"SixtyBlackQueensToMove", "qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqk2K b - - 0 1"},
        StrangePositionCase{"CastlingRightsWithoutRooks", "4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1"},
        StrangePositionCase{"CastlingRightsWithoutKings", "r6r/8/8/8/8/8/8/R6R w KQkq - 0 1"},
        StrangePositionCase{"CastlingRightsWithMovedKings", "r2k3r/8/8/8/8/8/8/R2K3R b KQkq - 0 1"},
        StrangePositionCase{"SideToMoveInCheckAndCapturable", "4k3/8/8/8/8/8/4q3/4K3 b - - 0 1"},
        StrangePositionCase{"ShortRanks", "ppp/PPP/k/K w"},
        StrangePositionCase{"NoSideLetter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"},
        StrangePositionCase{"EnPassantFileOfEveryLetter", "4k3/8/8/3pP3/8/8/8/4K3 w - abcdefgh 0 1"},
};

std::string strangePositionName(const testing::TestParamInfo<StrangePositionCase>& info) {
    return std::string(info.param.name);
}
INSTANTIATE_TEST_SUITE_P(Cases, HostileStrangePositions, testing::ValuesIn(strangePositions), strangePositionName);
// In UCI mode a few of them: no move at all, a capturable king, no kings,
// refused pawns, a crowd of queens, rights without rooks.
INSTANTIATE_TEST_SUITE_P(Cases, HostileStrangePositionsUciSlow,
                         testing::Values(strangePositions[0], strangePositions[4], strangePositions[1],
                                         strangePositions[17], strangePositions[8], strangePositions[12],
                                         strangePositions[14]),
                         strangePositionName);

TEST(HostileCastlingRights, WithoutTheirRooksCannotBeUsed) {
    Session s;
    s.send("setboard r3k2r/8/8/8/8/8/8/4K3 w KQkq - 0 1");
    EXPECT_EQ(s.engine->board->flags & (FLAG_W_KINGSIDE | FLAG_W_QUEENSIDE), 0);
    s.send("force");
    for (const char* castle : {"e1g1", "e1c1"}) {
        const std::string output = s.send(std::string("usermove ") + castle);
        EXPECT_NE(output.find(std::string("Illegal move: ") + castle), std::string::npos) << output;
    }
    EXPECT_EQ(s.send("usermove e1f1"), "user has moved:e1f1\n");
    EXPECT_EQ(s.send("usermove e8g8"), "user has moved:e8g8\n");
    expectConsistentBoards(s);
    expectServed(s);
}

// ---------------------------------------------------------------------------
// A long game: thousands of plies of seeded random legal play sent as
// "usermove" in force mode with the book on, the engine's board compared with
// one played alongside after every ply, then a search.

std::string longRandomGame(Session& s, int plies, unsigned seed) {
    test_support::TestRandom random(seed);
    Board mirror(startPositionFen);
    CANMoveParser parser;
    EXPECT_EQ(s.send("xboard"), "feature done=0\n");
    EXPECT_EQ(s.send("force"), "");
    int games = 1;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<Move> legal = legalMoves(mirror);
        if (legal.empty()) {
            // Mate or stalemate: the next game.
            EXPECT_EQ(s.send("new"), "");
            mirror = Board(startPositionFen);
            ++games;
            continue;
        }
        const Move m = legal[random.below(legal.size())];
        const std::string text = uciMoveText(m);
        const std::string output = s.send("usermove " + text);
        if (output != "user has moved:" + text + "\n") {
            ADD_FAILURE() << "ply " << ply << " of game " << games << ": " << output;
            return "";
        }
        mirror.doMove(m);
        if (!(*s.engine->board == mirror) || !board_check::consistencyFault(*s.engine->board).empty()) {
            ADD_FAILURE() << "the game board differs after ply " << ply << " (" << text << ")";
            return "";
        }
    }
    std::ostringstream summary;
    summary << games << " game(s), history " << s.engine->board->history.size();
    return summary.str();
}

TEST(HostileLongGame, ThousandsOfRandomPliesWithTheBookThenASearch) {
    Session s(true);
    const std::string summary = longRandomGame(s, 4000, 20261221);
    ASSERT_FALSE(summary.empty());
    expectConsistentBoards(s);
    expectEngineMove(s);
    expectServed(s);
    EXPECT_TRUE(bookEnabled);
}

TEST(HostileLongGameSlow, ThousandsOfRandomPliesThenUciSearches) {
    Session s(true);
    ASSERT_FALSE(longRandomGame(s, 3000, 7).empty());
    s.send("uci");
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string> lines = linesOf(s.send("go"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("bestmove ", 0), 0u);
        expectConsistentBoards(s);
        s.send("uci");
    }
    expectServed(s);
}

// ---------------------------------------------------------------------------
// Only with the fast clock: searches that a real clock would let run for
// days end after their minimum depth, and the reports stay sane.

#ifdef TORMALIND_FAST_CLOCK

int countAnalysed(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.rfind("Analysed:", 0) == 0; }));
}

TEST(HostileFastClock, HugeBudgetsEndAtTheMinimumDepth) {
    for (const char* clock : {"st 2147483647", "st 99999999999", "level 1 99999999999 99999999999", "st 300000"}) {
        for (const char* post : {"post", "nopost"}) {
            Session s;
            s.send(clock);
            s.send(post);
            const std::vector<std::string> lines = linesOf(s.send("go"));
            EXPECT_EQ(countAnalysed(lines), 3) << clock << " " << post;
            EXPECT_EQ(lines.back().rfind("move ", 0), 0u) << clock;
        }
    }
}

TEST(HostileFastClock, UciThinkingLineTimeIsNeverNegative) {
    Session s;
    s.send("uci");
    s.send("position startpos moves e2e4");
    for (const std::string& line : linesOf(s.send("go"))) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (word != "time") continue;
            long long value = -1;
            words >> value;
            EXPECT_GE(value, 0) << line;
        }
    }
}

#endif

}  // namespace
