/*
 * Searches a chess position by negamax with alpha-beta, using a slow and direct board
 * representation. A Position is filled from a position text by load or built up by a caller, and
 * then changed in place: generate lists moves without testing whether they leave the king
 * attacked, doMove plays one, and undoMove must take it back before the next is tried.
 * Searcher::search drops illegal moves at the root, while the deeper nodes notice them only when
 * the king is captured a ply later. Below the nominal depth, quiescence follows captures alone.
 * Move lists live on the heap, and whoever asked for one deletes it.
 */
#pragma once
// A plain reference of the engine's search rules: the same move order, the
// same evaluation and the same search, written the simple way - a 64-square
// array, attacks found by walking rays square by square, and a new
// heap-allocated move list in every node. It shares no code with the engine;
// its benchmark is the yardstick of the engine's speed, and its move lists
// are checked against the engine's generator.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace reference {

// Squares 0 = h8 .. 63 = a1; column s % 8 (0 = h-file), row s / 8 (0 = rank 8).
// Kinds 0 empty, 1-6 white pawn, knight, bishop, rook, queen, king, 7-12 black.
enum { EMPTY, WP, WN, WB, WR, WQ, WK, BP, BN, BB, BR, BQ, BK };
// The bit values have to agree with the engine's castling flags, because positionOf copies those
// flags into rights unshifted and samePosition compares them directly.
inline constexpr int W_KINGSIDE = 0x80, W_QUEENSIDE = 0x100, B_KINGSIDE = 0x20, B_QUEENSIDE = 0x40;
// INF lies beyond MATE, so even a move that loses the king beats the starting best of -INF.
// Quiescence begins at depth -1 and stops at QFLOOR, so captures are tried at depths -1 to -5 and
// depth -6 only evaluates.
inline constexpr int INF = 1000000, MATE = 200000, QFLOOR = -6;

inline bool isWhite(int k) { return k >= WP && k <= WK; }
// BP to BK are the highest kinds, so no upper bound is needed. EMPTY is neither white nor black.
inline bool isBlack(int k) { return k >= BP; }
inline int column(int s) { return s % 8; }
inline int row(int s) { return s / 8; }
// Steps are tested as row and column, since a square number alone would wrap: from column 7,
// adding 1 gives column 0 of the next row.
inline bool onBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }

// For en passant, captured holds the pawn's kind although the target square is empty. In generated
// moves rightsLost has only bits that are set in the position at that time, which lets undoMove
// restore them with a plain OR.
struct Move {
    int from, to, piece, captured, promoted;
    bool enPassant;
    int rightsLost;  // castling-right bits this move removes
};

struct Position {
    int square[64] = {};
    bool whiteToMove = true;
    int rights = 0;
    // Used as a stack: doMove pushes one entry for each move and undoMove pops it. The initial 0
    // keeps back() valid before the first move; 0 can mean none because square 0 is h8, where no
    // double step starts.
    std::vector<int> doubleSteps{0};  // from-square of the last double step, or 0
    int kings[2] = {0, 0};            // number of white and black kings
};

// Evaluation tables, drawn rank 8 first and file a first.
inline const int pawnW[64] = {0, 0, 0, 0, 0, 0, 0, 0, 5, 10, 15, 20, 20, 15, 10, 5, 4, 8, 12, 16, 16, 12, 8, 4,
                       3, 6, 9, 12, 12, 9, 6, 3, 2, 4, 6, 8, 8, 6, 4, 2, 1, 2, 3, 4, 4, 3, 2, 1,
                       10, 10, 10, -5, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// This table and bishopT read the same from either side of the board, so evaluate can use drawn
// for black knights and bishops too. If an edit breaks that symmetry, the black cases need
// mirrored.
inline const int knightT[64] = {-10, -5, -5, -5, -5, -5, -5, -10, -5, 0, 0, 3, 3, 0, 0, -5, -5, 0, 5, 5, 5, 5, 0, -5,
                         -5, 0, 5, 10, 10, 5, 0, -5, -5, 0, 5, 10, 10, 5, 0, -5, -5, 0, 5, 5, 5, 5, 0, -5,
                         -5, 0, 0, 3, 3, 0, 0, -5, -10, -5, -5, -5, -5, -5, -5, -10};
inline const int bishopT[64] = {-5, -5, -5, -5, -5, -5, -5, -5, -5, 10, 5, 10, 10, 5, 10, -5, -5, 5, 3, 12, 12, 3, 5, -5,
                         -5, 3, 12, 3, 3, 12, 3, -5, -5, 3, 12, 3, 3, 12, 3, -5, -5, 5, 3, 12, 12, 3, 5, -5,
                         -5, 10, 5, 10, 10, 5, 10, -5, -5, -5, -5, -5, -5, -5, -5, -5};
inline const int kingW[64] = {-55, -55, -89, -89, -89, -89, -55, -55, -34, -34, -55, -55, -55, -55, -34, -34,
                       -21, -21, -34, -34, -34, -34, -21, -21, -13, -13, -21, -21, -21, -21, -13, -13,
                       -8, -8, -13, -13, -13, -13, -8, -8, -5, -5, -8, -8, -8, -8, -5, -5,
                       -3, -3, -5, -5, -5, -5, -3, -3, 2, 10, 4, 0, 0, 7, 10, 2};

// The drawing's entry for square s, and for the square mirrored between ranks.
inline int drawn(const int* t, int s) { return t[8 * row(s) + 7 - column(s)]; }
// Gives black the value white has on the square reflected between ranks. A black pawn on e2 is
// square 51, row 6 and column 3, so the index is 8 * 1 + 4 = 12 and the value 20, the same as for
// a white pawn on e7.
inline int mirrored(const int* t, int s) { return t[8 * (7 - row(s)) + 7 - column(s)]; }

// The score is from white's point of view; staticScore turns it to the side to move. Kings carry
// no material, only a table value, and both must be on the board, because their squares are used
// as indices after the loop. Quiescence therefore applies kingRule before it asks for a score.
inline int evaluate(const Position& p) {
    int sum = 0;
    int whiteKing = -1, blackKing = -1;
    for (int s = 0; s < 64; ++s) {
        switch (p.square[s]) {
            case WP: sum += 100 + drawn(pawnW, s); break;
            case WN: sum += 300 + drawn(knightT, s); break;
            case WB: sum += 300 + drawn(bishopT, s); break;
            case WR: sum += 500; break;
            case WQ: sum += 1000; break;
            case WK: whiteKing = s; break;
            case BP: sum -= 100 + mirrored(pawnW, s); break;
            case BN: sum -= 300 + drawn(knightT, s); break;
            case BB: sum -= 300 + drawn(bishopT, s); break;
            case BR: sum -= 500; break;
            case BQ: sum -= 1000; break;
            case BK: blackKing = s; break;
            default: break;
        }
    }
    return sum + drawn(kingW, whiteKing) - mirrored(kingW, blackKing);
}

// Expects a freshly constructed Position: squares, rights and king counts are only added to, not
// cleared first. The double-step stack is left as it was.
inline void load(Position& p, const char* fen) {
    int s = 0, i = 0;
    // The index of a letter is its piece kind, with the blank at 0 standing for EMPTY.
    const char* letters = " PNBRQKpnbrqk";
    while (s < 64) {
        const char c = fen[i++];
        // Rounds up to the start of a row. After a full row s is already a multiple of 8 and stays
        // put: (8 + 7) / 8 * 8 = 8.
        if (c == '/') s = (s + 7) / 8 * 8;
        else if (c >= '1' && c <= '8') s += c - '0';
        else
            for (int k = 1; k <= 12; ++k)
                if (letters[k] == c) {
                    // The text runs from the a-file to the h-file but squares count from the
                    // h-file, so the column is flipped: the first letter, at s = 0, lands on
                    // square 7, which is a8.
                    p.square[8 * (s / 8) + 7 - s % 8] = k, ++s;
                    if (k == WK || k == BK) ++p.kings[k == BK];
                }
    }
    while (fen[i] != 'w' && fen[i] != 'b') ++i;
    p.whiteToMove = fen[i++] == 'w';
    for (; fen[i]; ++i) {
        if (fen[i] == 'K') p.rights |= W_KINGSIDE;
        if (fen[i] == 'Q') p.rights |= W_QUEENSIDE;
        if (fen[i] == 'k') p.rights |= B_KINGSIDE;
        if (fen[i] == 'q') p.rights |= B_QUEENSIDE;
    }
}

inline const int knightSteps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
inline const int kingSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
inline const int rookRays[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
inline const int bishopRays[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Is square s attacked by the given side? Walks outwards from s.
inline bool attacked(const Position& p, int s, bool byWhite) {
    const int r = row(s), c = column(s);
    const int pawn = byWhite ? WP : BP, knight = byWhite ? WN : BN, bishop = byWhite ? WB : BB;
    const int rook = byWhite ? WR : BR, queen = byWhite ? WQ : BQ, king = byWhite ? WK : BK;
    // A white pawn on t attacks t - 7 and t - 9, so it stands on s + 7 or s + 9.
    const int pawnRow = byWhite ? r + 1 : r - 1;
    for (int dc : {-1, 1})
        if (onBoard(pawnRow, c + dc) && p.square[8 * pawnRow + c + dc] == pawn) return true;
    // Knight and king steps are symmetric, so looking from s towards the attacker finds the same
    // pieces as looking from the attacker towards s.
    for (const auto& d : knightSteps)
        if (onBoard(r + d[0], c + d[1]) && p.square[8 * (r + d[0]) + c + d[1]] == knight) return true;
    for (const auto& d : kingSteps)
        if (onBoard(r + d[0], c + d[1]) && p.square[8 * (r + d[0]) + c + d[1]] == king) return true;
    for (int kind = 0; kind < 2; ++kind) {
        const auto& rays = kind == 0 ? rookRays : bishopRays;
        const int slider = kind == 0 ? rook : bishop;
        for (const auto& d : rays) {
            for (int rr = r + d[0], cc = c + d[1]; onBoard(rr, cc); rr += d[0], cc += d[1]) {
                const int k = p.square[8 * rr + cc];
                if (k == EMPTY) continue;
                // The queen counts on both kinds of ray. Any other piece met first, of either
                // colour, blocks the ray and ends the walk.
                if (k == slider || k == queen) return true;
                break;
            }
        }
    }
    return false;
}

// Does the side that just moved have a king under attack?
inline bool leftKingAttacked(const Position& p) {
    // Called after doMove, which has already switched whiteToMove, so the king to test belongs to
    // the side not on move. Without such a king the answer is false.
    const int king = p.whiteToMove ? BK : WK;
    for (int s = 0; s < 64; ++s)
        if (p.square[s] == king && attacked(p, s, p.whiteToMove)) return true;
    return false;
}

// Is the king of the side to move under attack?
inline bool sideToMoveInCheck(const Position& p) {
    const int king = p.whiteToMove ? WK : BK;
    for (int s = 0; s < 64; ++s)
        if (p.square[s] == king && attacked(p, s, !p.whiteToMove)) return true;
    return false;
}

inline int kingRights(bool white, int rights) {
    return rights & (white ? (W_KINGSIDE | W_QUEENSIDE) : (B_KINGSIDE | B_QUEENSIDE));
}
// Squares 56, 63, 0 and 7 are h1, a1, h8 and a8. The result is 0 when the right is already gone,
// which keeps rightsLost limited to bits that are set.
inline int cornerRight(int s, int rights) {
    if (s == 56) return rights & W_KINGSIDE;
    if (s == 63) return rights & W_QUEENSIDE;
    if (s == 0) return rights & B_KINGSIDE;
    if (s == 7) return rights & B_QUEENSIDE;
    return 0;
}

// Targets of a piece: collected by walking, then taken highest square first.
inline void addTargets(const Position& p, std::vector<Move>& list, int s, bool captures, bool white) {
    // Black kinds are folded onto the white ones by subtracting 6, so that one set of comparisons
    // serves both colours.
    const int piece = p.square[s], kind = white ? piece : piece - 6;
    int targets[32], count = 0;
    auto consider = [&](int t) {
        const int k = p.square[t];
        if (captures ? (white ? isBlack(k) : isWhite(k)) : k == EMPTY) targets[count++] = t;
    };
    const int r = row(s), c = column(s);
    if (kind == WN || kind == WK) {
        for (const auto& d : kind == WN ? knightSteps : kingSteps)
            if (onBoard(r + d[0], c + d[1])) consider(8 * (r + d[0]) + c + d[1]);
    } else {
        for (int part = 0; part < 2; ++part) {
            // Part 0 walks the rook rays and part 1 the bishop rays; a queen takes both.
            if ((part == 0 && kind == WB) || (part == 1 && kind == WR)) continue;
            for (const auto& d : part == 0 ? rookRays : bishopRays) {
                for (int rr = r + d[0], cc = c + d[1]; onBoard(rr, cc); rr += d[0], cc += d[1]) {
                    consider(8 * rr + cc);
                    // The stop comes after consider, so the first piece on the ray can still
                    // become a capture target.
                    if (p.square[8 * rr + cc] != EMPTY) break;
                }
            }
        }
    }
    if (kind == WK && !captures) {
        // Squares 59 and 3 are e1 and e8. The king's start, crossing and landing squares must be
        // free of attack; on the queenside the b-file square must be empty but may be attacked.
        // The rook is not looked up: the right stands for it, so moves from a rook corner and
        // captures on one have to clear that right.
        const int home = white ? 59 : 3;
        const int ks = white ? W_KINGSIDE : B_KINGSIDE, qs = white ? W_QUEENSIDE : B_QUEENSIDE;
        auto empty = [&](int t) { return p.square[t] == EMPTY; };
        auto safe = [&](int a, int b, int d) {
            return !attacked(p, a, !white) && !attacked(p, b, !white) && !attacked(p, d, !white);
        };
        if (s == home && (p.rights & ks) && empty(s - 1) && empty(s - 2) && safe(s, s - 1, s - 2))
            targets[count++] = s - 2;
        if (s == home && (p.rights & qs) && empty(s + 1) && empty(s + 2) && empty(s + 3) && safe(s, s + 1, s + 2))
            targets[count++] = s + 2;
    }
    // Castling targets are sorted in with the ordinary ones. The order decides where cutoffs
    // happen and which of several equal moves is kept, so changing it changes the node counts.
    std::sort(targets, targets + count, [](int a, int b) { return a > b; });
    for (int i = 0; i < count; ++i) {
        const int t = targets[i];
        Move m{s, t, piece, captures ? p.square[t] : EMPTY, EMPTY, false, 0};
        if (kind == WK) m.rightsLost = kingRights(white, p.rights);
        // The mask limits the loss to the mover's own rights. A white rook leaving h8 would
        // otherwise clear black's kingside right.
        if (kind == WR) m.rightsLost = cornerRight(s, p.rights) & kingRights(white, p.rights);
        list.push_back(m);
    }
}

inline void addPawnMoves(const Position& p, std::vector<Move>& list, int s, bool captures, bool white) {
    const int piece = p.square[s];
    // White moves towards lower square numbers. One column towards the a-file adds 1, hence -8 + 1
    // = -7 for white and 8 + 1 = 9 for black.
    const int up = white ? -8 : 8, towardA = white ? -7 : 9, towardH = white ? -9 : 7;
    const bool lastStep = white ? s <= 15 : s >= 48;
    const bool canA = column(s) < 7, canH = column(s) > 0;
    auto add = [&](int to, int captured, bool ep) {
        // A pawn reaching the last row yields four moves, queen first. Promotions without a
        // capture come with the quiet moves, so quiescence does not try them.
        if (lastStep)
            for (const int k : {WQ, WR, WB, WN}) list.push_back({s, to, piece, captured, white ? k : k + 6, false, 0});
        else
            list.push_back({s, to, piece, captured, EMPTY, ep, 0});
    };
    auto theirs = [&](int t) { return white ? isBlack(p.square[t]) : isWhite(p.square[t]); };
    if (captures) {
        if (canA && theirs(s + towardA)) add(s + towardA, p.square[s + towardA], false);
        if (canH && theirs(s + towardH)) add(s + towardH, p.square[s + towardH], false);
        const int e = p.doubleSteps.back();
        const bool fifth = white ? (s >= 17 && s <= 31) : (s >= 25 && s <= 39);
        if (!lastStep && fifth && e != 0) {
            // The enemy pawn must have started one row beyond the target square. After e7-e5 the
            // entry is 11; a white pawn on d5, square 28, moves towards the h-file to 19 (e6), and
            // 28 - 9 - 8 = 11 matches.
            if (canA && e == s + towardA + up) add(s + towardA, white ? BP : WP, true);
            if (canH && e == s + towardH + up) add(s + towardH, white ? BP : WP, true);
        }
    } else if (p.square[s + up] == EMPTY) {
        add(s + up, EMPTY, false);
        // Reached only when the square directly ahead is empty, so a double step cannot jump over
        // a piece.
        const bool second = white ? s >= 48 : s < 16;
        if (second && p.square[s + 2 * up] == EMPTY) add(s + 2 * up, EMPTY, false);
    }
}

// Appends to the given list and returns it, so that calls can be nested. Captures of a king are
// generated as well; the search relies on them to punish illegal moves.
inline std::vector<Move>* generate(const Position& p, bool captures, std::vector<Move>* list) {
    const bool white = p.whiteToMove;
    // Marks where this call's moves begin, so that the pass over captures below leaves earlier
    // entries alone. That pass adds to rightsLost: a white rook on h1 taking on h8 can lose 0x80
    // and 0x20 together.
    const std::size_t first = list->size();
    for (int s = 63; s >= 0; --s) {
        const int k = p.square[s];
        if (k == EMPTY || isWhite(k) != white) continue;
        if (k == WP || k == BP)
            addPawnMoves(p, *list, s, captures, white);
        else
            addTargets(p, *list, s, captures, white);
    }
    // A capture landing on a rook corner of the opponent takes that right.
    if (captures)
        for (std::size_t i = first; i < list->size(); ++i)
            (*list)[i].rightsLost |= cornerRight((*list)[i].to, p.rights) & kingRights(!white, p.rights);
    return list;
}

// A new list for every node, as the heap gives it.
inline std::vector<Move>* newList() {
    // Ownership passes to the caller. The reserve spares regrowth in usual positions and is no
    // limit.
    auto* list = new std::vector<Move>();
    list->reserve(64);
    return list;
}

// The inner call runs first, so captures precede quiet moves, which helps alpha-beta cut off
// early.
inline std::vector<Move>* allMoves(const Position& p) { return generate(p, false, generate(p, true, newList())); }

// Recognises castling by a king moving two columns from its home square, which no ordinary king
// move does. White kingside gives the rook 56 to 58, queenside 63 to 60; for other moves both
// results are -1.
inline void castlingRook(const Move& m, int& from, int& to) {
    from = to = -1;
    if ((m.piece == WK && m.from == 59) || (m.piece == BK && m.from == 3)) {
        if (m.to == m.from - 2) from = m.from - 3, to = m.from - 1;
        if (m.to == m.from + 2) from = m.from + 4, to = m.from + 1;
    }
}

// Expects a move generated for this very position. Rights, king counts and the double-step stack
// change along with the squares, and undoMove relies on finding all of them as left here.
inline void doMove(Position& p, const Move& m) {
    const bool white = isWhite(m.piece);
    p.doubleSteps.push_back((m.piece == WP || m.piece == BP) && (m.to - m.from == 16 || m.from - m.to == 16) ? m.from : 0);
    p.rights &= ~m.rightsLost;
    if (m.captured == WK || m.captured == BK) --p.kings[m.captured == BK];
    // The captured pawn stands one row behind the target square, seen from the mover, so writing
    // to the target does not remove it.
    if (m.enPassant) p.square[white ? m.to + 8 : m.to - 8] = EMPTY;
    p.square[m.to] = m.promoted ? m.promoted : m.piece;
    p.square[m.from] = EMPTY;
    int rf, rt;
    castlingRook(m, rf, rt);
    if (rf >= 0) p.square[rt] = p.square[rf], p.square[rf] = EMPTY;
    p.whiteToMove = !p.whiteToMove;
}

// Moves must be undone in reverse order, each with the same Move that was played, because the
// stack entry is popped without a check and the squares are rebuilt from the move alone.
inline void undoMove(Position& p, const Move& m) {
    const bool white = isWhite(m.piece);
    p.doubleSteps.pop_back();
    p.rights |= m.rightsLost;
    if (m.captured == WK || m.captured == BK) ++p.kings[m.captured == BK];
    p.square[m.from] = m.piece;
    p.square[m.to] = m.enPassant ? EMPTY : m.captured;
    if (m.enPassant) p.square[white ? m.to + 8 : m.to - 8] = m.captured;
    int rf, rt;
    castlingRook(m, rf, rt);
    if (rf >= 0) p.square[rf] = p.square[rt], p.square[rt] = EMPTY;
    p.whiteToMove = !p.whiteToMove;
}

struct Searcher {
    long nodes = 0;
    // With keepLines, the best line from each ply (lines[ply]) as the search
    // finds it, and the root's result: its best score (-INF without a legal
    // move) and line. Off for the benchmark, which times the search alone.
    bool keepLines = false;
    int ply = 0;
    std::vector<std::vector<Move>> lines;
    int bestScore = -INF;
    std::vector<Move> bestLine;

    void startLine() {
        if (keepLines) lines[ply].clear();
    }
    // The line of ply `ply` becomes m followed by the line of the next ply.
    void extendLine(const Move& m) {
        // Must run with ply back at the parent's value, as it reads the child's line from the next
        // slot before another child overwrites it.
        if (!keepLines) return;
        lines[ply].assign(1, m);
        lines[ply].insert(lines[ply].end(), lines[ply + 1].begin(), lines[ply + 1].end());
    }

    // Scores a position with a king missing from the view of the side to move: -MATE if its own
    // king is gone, MATE if the opponent's is. The result counts only when over is set.
    int kingRule(const Position& p, bool& over) {
        const bool white = p.kings[0] > 0, black = p.kings[1] > 0;
        over = !white || !black;
        if (!white) return p.whiteToMove ? -MATE : MATE;
        if (!black) return p.whiteToMove ? MATE : -MATE;
        return 0;
    }
    int staticScore(const Position& p) { return p.whiteToMove ? evaluate(p) : -evaluate(p); }

    int quiescence(Position& p, int depth, int alpha, int beta) {
        ++nodes;
        startLine();
        bool over;
        const int mate = kingRule(p, over);
        if (over) return mate;
        if (depth <= QFLOOR) return staticScore(p);
        std::vector<Move>* captures = generate(p, true, newList());
        if (captures->empty()) {
            delete captures;
            return staticScore(p);
        }
        // Captures are optional, so the side to move may settle for the static score; it is both
        // the starting best and a possible cutoff.
        int best = staticScore(p);
        if (best < beta) {
            for (const Move& m : *captures) {
                doMove(p, m);
                // Alpha rises just before the next child, so each later capture is searched with
                // the narrower window.
                if (best > alpha) alpha = best;
                ++ply;
                const int score = -quiescence(p, depth - 1, -beta, -alpha);
                --ply;
                if (score > best) best = score, extendLine(m);
                undoMove(p, m);
                if (best >= beta) break;
            }
        }
        delete captures;
        return best;
    }

    int alphaBeta(Position& p, int depth, int alpha, int beta) {
        ++nodes;
        startLine();
        bool over;
        const int mate = kingRule(p, over);
        if (over) return mate;
        // The position is counted once here and again on entry to quiescence, which starts at
        // depth -1. Node totals include both.
        if (depth <= 0) return quiescence(p, depth - 1, alpha, beta);
        std::vector<Move>* moves = allMoves(p);
        int best = -INF;
        if (beta > -INF) {
            for (const Move& m : *moves) {
                doMove(p, m);
                if (best > alpha) alpha = best;
                ++ply;
                const int score = -alphaBeta(p, depth - 1, -beta, -alpha);
                --ply;
                if (score > best) best = score, extendLine(m);
                undoMove(p, m);
                if (best >= beta) break;
            }
        }
        // Every move lost the king, and the king is not attacked: if no
        // move is legal, it is stalemate, a draw. The tests are no nodes.
        if (best == -MATE && !sideToMoveInCheck(p) && !hasLegalMove(p, *moves)) {
            // MATE carries no distance, so -MATE also arises when legal moves exist but all lose
            // the king later. That is why the legal-move test is needed before calling it a draw.
            delete moves;
            // Replies that lost the king still beat -INF and so left a line behind; a draw by
            // stalemate must report none.
            startLine();
            return 0;
        }
        delete moves;
        return best;
    }

    // Restores the position after each try and stops at the first legal move.
    static bool hasLegalMove(Position& p, const std::vector<Move>& moves) {
        for (const Move& m : moves) {
            doMove(p, m);
            const bool legal = !leftKingAttacked(p);
            undoMove(p, m);
            if (legal) return true;
        }
        return false;
    }

    // Every legal root move with the window its reply gets in the engine.
    void search(Position& p, int depth) {
        nodes = 0;
        ply = 0;
        // Depth 5 gives 15 slots. The deepest quiescence node is at ply 10, five below the depth,
        // so reading the slot at ply + 1 in extendLine stays within range.
        if (keepLines) lines.assign(static_cast<std::size_t>(depth) - QFLOOR + 4, {});
        std::vector<Move>* root = allMoves(p);
        int best = -INF, alpha = -INF;
        startLine();
        for (const Move& m : *root) {
            doMove(p, m);
            // Legality is tested here, so a move that leaves the king attacked neither becomes the
            // best move nor adds nodes.
            if (!leftKingAttacked(p)) {
                if (best > alpha) alpha = best;
                ++ply;
                // The root has no upper bound, so the reply's alpha is -INF. With a best of 30 so
                // far, the reply's beta is -30, and any answer scoring at least that refutes the
                // move.
                const int score = -alphaBeta(p, depth - 1, -INF, -alpha);
                --ply;
                // Only a strictly better score replaces the best, so among equal moves the first
                // generated stays.
                if (score > best) best = score, extendLine(m);
            }
            undoMove(p, m);
        }
        delete root;
        bestScore = best;
        if (keepLines) bestLine = lines[0];
    }
};

// The number of legal move paths of `depth` plies from the position.
inline long perft(Position& p, int depth) {
    std::vector<Move>* moves = allMoves(p);
    long count = 0;
    for (const Move& m : *moves) {
        doMove(p, m);
        // Depth must be at least 1. The last ply is counted without a further call, and illegal
        // moves are left out at every ply.
        if (!leftKingAttacked(p)) count += depth == 1 ? 1 : perft(p, depth - 1);
        undoMove(p, m);
    }
    delete moves;
    return count;
}

}  // namespace reference
