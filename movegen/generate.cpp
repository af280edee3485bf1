// Pseudo-legal move generation in a fixed order: pieces of the side to move
// from a1 (63) towards h8 (0), and for each piece its targets from the highest
// square down, except where pawns and promotions fix their own order. This
// order is the only move ordering the search has below the root.
#include "movegen/move_generator.h"

namespace {

// The mover's own and the opposing colour's view of the board.
template <bool White> struct Side {
    static constexpr PieceKind pawn = White ? W_PAWN : B_PAWN;
    static constexpr PieceKind knight = White ? W_KNIGHT : B_KNIGHT;
    static constexpr PieceKind bishop = White ? W_BISHOP : B_BISHOP;
    static constexpr PieceKind rook = White ? W_ROOK : B_ROOK;
    static constexpr PieceKind queen = White ? W_QUEEN : B_QUEEN;
    static constexpr PieceKind king = White ? W_KING : B_KING;
    static constexpr PieceKind theirPawn = White ? B_PAWN : W_PAWN;
    static constexpr Square kingHome = White ? SQ_E1 : SQ_E8;
    static constexpr std::int32_t kingsideRight = White ? FLAG_W_KINGSIDE : FLAG_B_KINGSIDE;
    static constexpr std::int32_t queensideRight = White ? FLAG_W_QUEENSIDE : FLAG_B_QUEENSIDE;
    static constexpr Move kingsideLost = White ? MOVE_W_KINGSIDE_LOST : MOVE_B_KINGSIDE_LOST;
    static constexpr Move queensideLost = White ? MOVE_W_QUEENSIDE_LOST : MOVE_B_QUEENSIDE_LOST;
    static constexpr Square kingsideCorner = White ? SQ_H1 : SQ_H8;
    static constexpr Square queensideCorner = White ? SQ_A1 : SQ_A8;
    // Their corners, which a capture landing there takes the right of.
    static constexpr Square theirKingsideCorner = White ? SQ_H8 : SQ_H1;
    static constexpr Square theirQueensideCorner = White ? SQ_A8 : SQ_A1;
    static constexpr std::int32_t theirKingsideRight = White ? FLAG_B_KINGSIDE : FLAG_W_KINGSIDE;
    static constexpr std::int32_t theirQueensideRight = White ? FLAG_B_QUEENSIDE : FLAG_W_QUEENSIDE;
    static constexpr Move theirKingsideLost = White ? MOVE_B_KINGSIDE_LOST : MOVE_W_KINGSIDE_LOST;
    static constexpr Move theirQueensideLost = White ? MOVE_B_QUEENSIDE_LOST : MOVE_W_QUEENSIDE_LOST;

    static Bitboard own(const Board& b) { return White ? b.w_occupied : b.b_occupied; }
    static Bitboard theirs(const Board& b) { return White ? b.b_occupied : b.w_occupied; }
};

// The rights a king move removes: every right its side still has.
template <bool White> inline Move kingRightsLost(std::int32_t flags) {
    using S = Side<White>;
    return ((flags & S::kingsideRight) ? S::kingsideLost : 0) | ((flags & S::queensideRight) ? S::queensideLost : 0);
}

// The right a rook gives up by leaving its corner.
template <bool White> inline Move rookRightsLost(Square from, std::int32_t flags) {
    using S = Side<White>;
    if (from == S::kingsideCorner && (flags & S::kingsideRight)) return S::kingsideLost;
    if (from == S::queensideCorner && (flags & S::queensideRight)) return S::queensideLost;
    return 0;
}

// Appends a move to every target, highest square first.
inline void addQuiet(MoveList& list, Move base, Square from, Bitboard targets) {
    for (; targets; targets ^= Bitboard{1} << (63 - __builtin_clzll(targets))) {
        const Square to = 63 - __builtin_clzll(targets);
        list.push(withSquares(base, from, to));
    }
}
inline void addCaptures(MoveList& list, const Board& b, Move base, Square from, Bitboard targets) {
    for (; targets; targets ^= Bitboard{1} << (63 - __builtin_clzll(targets))) {
        const Square to = 63 - __builtin_clzll(targets);
        list.push(withSquares(withCaptured(base | MOVE_CAPTURE, b.pieceAt(to)), from, to));
    }
}

template <bool White> inline void addPromotions(MoveList& list, Move base, Square from, Square to) {
    using S = Side<White>;
    const Move m = withSquares(base | MOVE_PROMOTION, from, to);
    list.push(withPromoted(m, S::queen));
    list.push(withPromoted(m, S::rook));
    list.push(withPromoted(m, S::bishop));
    list.push(withPromoted(m, S::knight));
}

}  // namespace

template <bool White> void MoveGenerator::appendCapturesFor(const Board& b, MoveList& list) const {
    using S = Side<White>;
    const std::size_t first = list.size();
    const Bitboard theirs = S::theirs(b);
    const int e = b.lastDoubleStep();
    // Pawn steps towards the opponent: White's go to lower squares.
    constexpr int up = White ? -8 : 8;
    constexpr int towardA = White ? -7 : 9;   // diagonal step onto the a-file side
    constexpr int towardH = White ? -9 : 7;   // diagonal step onto the h-file side

    for (Bitboard pieces = S::own(b); pieces;) {
        const Square s = 63 - __builtin_clzll(pieces);
        pieces ^= Bitboard{1} << s;
        const PieceKind k = b.pieceAt(s);
        if (k == S::pawn) {
            const bool onSeventh = White ? s <= 15 : s >= 48;
            const bool canA = s % 8 < 7, canH = s % 8 > 0;
            const Move base = makeMove(S::pawn, 0, 0);
            if (!onSeventh) {
                if (canA && (theirs & squareMask[s + towardA]))
                    list.push(makeCapture(S::pawn, s, s + towardA, b.pieceAt(s + towardA)));
                if (canH && (theirs & squareMask[s + towardH]))
                    list.push(makeCapture(S::pawn, s, s + towardH, b.pieceAt(s + towardH)));
                const bool onFifth = White ? (s >= 17 && s <= 31) : (s >= 25 && s <= 39);
                if (onFifth && e != 0) {
                    // The pawn that just made a double step stands beside this one.
                    const Move ep = MOVE_CAPTURE | MOVE_EN_PASSANT;
                    if (canA && e == s + towardA + up)
                        list.push(makeCapture(S::pawn, s, s + towardA, S::theirPawn) | ep);
                    if (canH && e == s + towardH + up)
                        list.push(makeCapture(S::pawn, s, s + towardH, S::theirPawn) | ep);
                }
            } else {
                if (canA && (theirs & squareMask[s + towardA]))
                    addPromotions<White>(list, withCaptured(base | MOVE_CAPTURE, b.pieceAt(s + towardA)), s, s + towardA);
                if (canH && (theirs & squareMask[s + towardH]))
                    addPromotions<White>(list, withCaptured(base | MOVE_CAPTURE, b.pieceAt(s + towardH)), s, s + towardH);
            }
        } else if (k == S::knight) {
            addCaptures(list, b, makeMove(k, 0, 0), s, knightAttacks[s] & theirs);
        } else if (k == S::bishop) {
            addCaptures(list, b, makeMove(k, 0, 0), s, bishopAttacks(s, b) & theirs);
        } else if (k == S::rook) {
            addCaptures(list, b, makeMove(k, 0, 0) | rookRightsLost<White>(s, b.flags), s, rookAttacks(s, b) & theirs);
        } else if (k == S::queen) {
            addCaptures(list, b, makeMove(k, 0, 0), s, queenAttacks(s, b) & theirs);
        } else {
            addCaptures(list, b, makeMove(k, 0, 0) | kingRightsLost<White>(b.flags), s, kingAttacks[s] & theirs);
        }
    }

    // A capture that lands on the opponent's rook corner takes that right.
    const Move kingsideMark = (b.flags & S::theirKingsideRight) ? S::theirKingsideLost : 0;
    const Move queensideMark = (b.flags & S::theirQueensideRight) ? S::theirQueensideLost : 0;
    if (kingsideMark | queensideMark) {
        for (std::size_t i = first; i < list.size(); ++i) {
            const Square to = moveTo(list[i]);
            if (to == S::theirKingsideCorner) list[i] |= kingsideMark;
            else if (to == S::theirQueensideCorner) list[i] |= queensideMark;
        }
    }
}

template <bool White> void MoveGenerator::appendQuietMovesFor(const Board& b, MoveList& list) const {
    using S = Side<White>;
    const Bitboard occupied = b.w_occupied | b.b_occupied;
    const Bitboard empty = ~occupied;
    constexpr int up = White ? -8 : 8;

    for (Bitboard pieces = S::own(b); pieces;) {
        const Square s = 63 - __builtin_clzll(pieces);
        pieces ^= Bitboard{1} << s;
        const PieceKind k = b.pieceAt(s);
        if (k == S::pawn) {
            const bool onSeventh = White ? s <= 15 : s >= 48;
            if (!(empty & squareMask[s + up])) continue;
            if (onSeventh) {
                addPromotions<White>(list, makeMove(S::pawn, 0, 0), s, s + up);
            } else {
                list.push(makeMove(S::pawn, s, s + up));
                const bool onSecond = White ? s >= 48 : s < 16;
                if (onSecond && (empty & squareMask[s + 2 * up])) list.push(makeMove(S::pawn, s, s + 2 * up));
            }
        } else if (k == S::knight) {
            addQuiet(list, makeMove(k, 0, 0), s, knightAttacks[s] & empty);
        } else if (k == S::bishop) {
            addQuiet(list, makeMove(k, 0, 0), s, bishopAttacks(s, b) & empty);
        } else if (k == S::rook) {
            addQuiet(list, makeMove(k, 0, 0) | rookRightsLost<White>(s, b.flags), s, rookAttacks(s, b) & empty);
        } else if (k == S::queen) {
            addQuiet(list, makeMove(k, 0, 0), s, queenAttacks(s, b) & empty);
        } else {
            Bitboard targets = kingAttacks[s] & empty;
            if (s == S::kingHome && (b.flags & (S::kingsideRight | S::queensideRight))) {
                // Castling: the squares between king and rook empty, and the
                // king's square, the one it crosses and its target not attacked
                // (the knight's square on the queen side may be attacked).
                Bitboard attacked = 0;
                bool computed = false;
                if ((b.flags & S::kingsideRight) && (empty & squareMask[s - 1]) && (empty & squareMask[s - 2])) {
                    attacked = attackedSquares(b, !White);
                    computed = true;
                    if (!(attacked & (squareMask[s] | squareMask[s - 1] | squareMask[s - 2]))) targets |= squareMask[s - 2];
                }
                if ((b.flags & S::queensideRight) && (empty & squareMask[s + 1]) &&
                    (empty & squareMask[s + 2]) && (empty & squareMask[s + 3])) {
                    if (!computed) attacked = attackedSquares(b, !White);
                    if (!(attacked & (squareMask[s] | squareMask[s + 1] | squareMask[s + 2]))) targets |= squareMask[s + 2];
                }
            }
            addQuiet(list, makeMove(k, 0, 0) | kingRightsLost<White>(b.flags), s, targets);
        }
    }
}

void MoveGenerator::appendCaptures(const Board& b, MoveList& list) const {
    if (b.whiteToMove())
        appendCapturesFor<true>(b, list);
    else
        appendCapturesFor<false>(b, list);
}

void MoveGenerator::appendQuietMoves(const Board& b, MoveList& list) const {
    if (b.whiteToMove())
        appendQuietMovesFor<true>(b, list);
    else
        appendQuietMovesFor<false>(b, list);
}

std::unique_ptr<MoveList> MoveGenerator::generateCaptures(const Board& b) const {
    auto list = std::make_unique<MoveList>();
    appendCaptures(b, *list);
    return list;
}

std::unique_ptr<MoveList> MoveGenerator::generateQuietMoves(const Board& b, std::unique_ptr<MoveList> list) const {
    if (!list) list = std::make_unique<MoveList>();
    appendQuietMoves(b, *list);
    return list;
}

std::unique_ptr<MoveList> MoveGenerator::generateMoves(const Board& b) const {
    return generateQuietMoves(b, generateCaptures(b));
}
