// Pseudo-legal move generation in a fixed order: pieces of the side to move
// from a1 (63) towards h8 (0), and for each piece its targets from the highest
// square down, except where pawns and promotions fix their own order. This
// order is the only move ordering the search has below the root.
#include "movegen/bit_walk.h"
#include "movegen/move_generator.h"

// A piece's moves written in the walk over the pieces rather than in a call
// of their own: the same moves, without a call and its register saves per
// piece.
#if defined(__GNUC__)
#define GENERATE_INLINE __attribute__((always_inline))
#else
#define GENERATE_INLINE
#endif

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
    // Pawn steps towards the opponent: White's go to lower squares.
    static constexpr int up = White ? -8 : 8;
    static constexpr int towardA = White ? -7 : 9;  // diagonal step onto the a-file side
    static constexpr int towardH = White ? -9 : 7;  // diagonal step onto the h-file side
    // The rank a pawn promotes from, and the one it may step twice from.
    static constexpr Bitboard lastStepRank = White ? 0x000000000000FF00ULL : 0x00FF000000000000ULL;

    static Bitboard own(const Board& b) { return White ? b.w_occupied : b.b_occupied; }
    static Bitboard theirs(const Board& b) { return White ? b.b_occupied : b.w_occupied; }
    static Bitboard pawns(const Board& b) { return White ? b.w_pawn : b.b_pawn; }
    static Bitboard knights(const Board& b) { return White ? b.w_knight : b.b_knight; }
    static Bitboard bishops(const Board& b) { return White ? b.w_bishop : b.b_bishop; }
    static Bitboard rooks(const Board& b) { return White ? b.w_rook : b.b_rook; }
    static Bitboard queens(const Board& b) { return White ? b.w_queen : b.b_queen; }
    static Bitboard kings(const Board& b) { return White ? b.whiteKing() : b.blackKing(); }
    // Own pawns with a capture towards the a-file and towards the h-file.
    static Bitboard pawnsTakingTowardA(Bitboard pawns, Bitboard theirs) {
        return pawns & ~FILE_A & (White ? theirs << 7 : theirs >> 9);
    }
    static Bitboard pawnsTakingTowardH(Bitboard pawns, Bitboard theirs) {
        return pawns & ~FILE_H & (White ? theirs << 9 : theirs >> 7);
    }
};

// The kind of the piece on a square of one colour in three bit planes, so
// that it takes three bit tests and no branch: kinds 1 to 6 are 001 pawn, 010
// knight, 011 bishop, 100 rook, 101 queen, 110 king. On a consistent board
// (a colour's piece boards are disjoint, and its king is what lies in none)
// this is the kind pieceAt reports.
struct KindPlanes {
    Bitboard bit0, bit1, bit2;

    KindPlanes(Bitboard pawn, Bitboard knight, Bitboard bishop, Bitboard rook, Bitboard queen, Bitboard occupied) {
        const Bitboard king = occupied ^ pawn ^ knight ^ bishop ^ rook ^ queen;
        bit0 = pawn | bishop | queen;
        bit1 = knight | bishop | king;
        bit2 = rook | queen | king;
    }
    // 1 to 6 for a square of that colour.
    PieceKind kindAt(Square s) const {
        if (bit_walk::wideWords) {
            const Bitboard square = Bitboard{1} << s;
            return static_cast<PieceKind>(((bit0 & square) != 0) | (((bit1 & square) != 0) << 1) |
                                          (((bit2 & square) != 0) << 2));
        }
        // The half of each plane that holds the square, in 32-bit words.
        const unsigned shift = (static_cast<unsigned>(s) & 32) ? 32 : 0, bit = static_cast<unsigned>(s) & 31;
        const auto half = [&](Bitboard plane) { return (static_cast<std::uint32_t>(plane >> shift) >> bit) & 1; };
        return static_cast<PieceKind>(half(bit0) | (half(bit1) << 1) | (half(bit2) << 2));
    }
};
template <bool White> KindPlanes ownPlanes(const Board& b) {
    return White ? KindPlanes(b.w_pawn, b.w_knight, b.w_bishop, b.w_rook, b.w_queen, b.w_occupied)
                 : KindPlanes(b.b_pawn, b.b_knight, b.b_bishop, b.b_rook, b.b_queen, b.b_occupied);
}
template <bool White> KindPlanes theirPlanes(const Board& b) { return ownPlanes<!White>(b); }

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

using bit_walk::forEachSquare;

// The most moves one piece can have: a queen's 27 quiet moves, or 8 captures.
constexpr std::size_t MOST_MOVES_OF_A_PIECE = 32;

// Writes a quiet move to every target, highest square first.
inline Move* addQuiet(Move* out, Move base, Bitboard targets) {
    bit_walk::forEachSquareDown(targets, [&](Square to) { *out++ = base | static_cast<Move>(to); });
    return out;
}

template <bool White> inline Move* addPromotions(Move* out, Move m) {
    using S = Side<White>;
    m |= MOVE_PROMOTION;
    *out++ = withPromoted(m, S::queen);
    *out++ = withPromoted(m, S::rook);
    *out++ = withPromoted(m, S::bishop);
    *out++ = withPromoted(m, S::knight);
    return out;
}

}  // namespace

// Captures in two passes, so that the pieces without a capture (most of
// them) cost one attack look-up each and no kind test: first every own piece
// with a capture is found kind by kind and noted with its targets, then the
// noted pieces are written out in falling square order, each with its
// targets in falling order. The list is the one a walk over the pieces in
// square order gives.
template <bool White> void MoveGenerator::appendCapturesFor(const Board& b, MoveList& list) const {
    using S = Side<White>;
    const std::size_t first = list.size();
    const Bitboard theirs = S::theirs(b);

    Bitboard capturers = 0;    // own pieces with at least one capture
    Bitboard targetsOf[64];    // their targets, read only for capturers
    Move baseOf[64];           // their move word without target and victim
    auto note = [&](Square s, Bitboard targets, Move base) {
        capturers |= squareMask[s];
        targetsOf[s] = targets;
        baseOf[s] = base;
    };

    // Pawns: those with a capture found for all pawns at once.
    const Bitboard pawns = S::pawns(b);
    const Bitboard takingA = S::pawnsTakingTowardA(pawns, theirs), takingH = S::pawnsTakingTowardH(pawns, theirs);
    forEachSquare(takingA | takingH, [&](Square s) {
        const Bitboard targets = ((takingA & squareMask[s]) ? squareMask[s + S::towardA] : 0) |
                                 ((takingH & squareMask[s]) ? squareMask[s + S::towardH] : 0);
        note(s, targets, makeMove(S::pawn, s, 0));
    });
    // Pawns on the last rank before promotion: their captures promote, which
    // their noted word says.
    forEachSquare((takingA | takingH) & S::lastStepRank, [&](Square s) { baseOf[s] |= MOVE_PROMOTION; });
    // En passant: the pawn that just made a double step from e stands beside
    // at most two of ours, which take it on the square it passed over.
    Square enPassantFromA = -1, enPassantFromH = -1, enPassantTo = 0;
    if (const int e = b.lastDoubleStep()) {
        // A pawn on s takes towards the a-file when e = s + towardA + up, and
        // towards the h-file when e = s + towardH + up.
        const Square fromA = e - S::towardA - S::up, fromH = e - S::towardH - S::up;
        const Square low = White ? WHITE_EN_PASSANT_FROM_LOW : BLACK_EN_PASSANT_FROM_LOW;
        const Square high = White ? WHITE_EN_PASSANT_FROM_HIGH : BLACK_EN_PASSANT_FROM_HIGH;
        if (fromA >= low && fromA <= high && fromA % 8 < 7 && (pawns & squareMask[fromA])) enPassantFromA = fromA;
        if (fromH >= low && fromH <= high && fromH % 8 > 0 && (pawns & squareMask[fromH])) enPassantFromH = fromH;
        enPassantTo = e - S::up;
        for (const Square s : {enPassantFromA, enPassantFromH})
            if (s >= 0 && !(capturers & squareMask[s])) note(s, 0, makeMove(S::pawn, s, 0));
    }

    forEachSquare(S::knights(b), [&](Square s) {
        if (const Bitboard targets = knightAttacks[s] & theirs) note(s, targets, makeMove(S::knight, s, 0));
    });
    // A slider with none of theirs on its lines to the edges has no capture:
    // one table read then stands for the look-ups of its lines.
    forEachSquare(S::bishops(b), [&](Square s) {
        if (!(bishopRays[s] & theirs)) return;
        if (const Bitboard targets = bishopAttacks(s, b) & theirs) note(s, targets, makeMove(S::bishop, s, 0));
    });
    forEachSquare(S::rooks(b), [&](Square s) {
        if (!(rookRays[s] & theirs)) return;
        if (const Bitboard targets = rookAttacks(s, b) & theirs)
            note(s, targets, makeMove(S::rook, s, 0) | rookRightsLost<White>(s, b.flags));
    });
    forEachSquare(S::queens(b), [&](Square s) {
        if (!((rookRays[s] | bishopRays[s]) & theirs)) return;
        if (const Bitboard targets = queenAttacks(s, b) & theirs) note(s, targets, makeMove(S::queen, s, 0));
    });
    forEachSquare(S::kings(b), [&](Square s) {
        if (const Bitboard targets = kingAttacks[s] & theirs)
            note(s, targets, makeMove(S::king, s, 0) | kingRightsLost<White>(b.flags));
    });

    // The noted pieces in falling square order, the victim of each capture
    // being the piece on its target.
    const KindPlanes victims = theirPlanes<White>(b);
    constexpr PieceKind victimColour = White ? BLACK_OFFSET : 0;
    bit_walk::forEachSquareDown(capturers, [&](Square s) {
        Move* out = list.room(MOST_MOVES_OF_A_PIECE);
        const Move base = baseOf[s] | MOVE_CAPTURE;
        bit_walk::forEachSquareDown(targetsOf[s], [&](Square to) {
            const PieceKind victim = victims.kindAt(to) + victimColour;
            const Move m = base | (static_cast<Move>(victim) << MOVE_CAPTURED_SHIFT) | static_cast<Move>(to);
            if (base & MOVE_PROMOTION)
                out = addPromotions<White>(out, m);
            else
                *out++ = m;
        });
        if (s == enPassantFromA || s == enPassantFromH)
            *out++ = makeCapture(S::pawn, s, enPassantTo, S::theirPawn) | MOVE_EN_PASSANT;
        list.setEnd(out);
    });

    // A capture that lands on the opponent's rook corner takes that right;
    // most positions have no right of theirs left, and one test says so.
    if (b.flags & (S::theirKingsideRight | S::theirQueensideRight)) {
        const Move kingsideMark = (b.flags & S::theirKingsideRight) ? S::theirKingsideLost : 0;
        const Move queensideMark = (b.flags & S::theirQueensideRight) ? S::theirQueensideLost : 0;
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
    const KindPlanes own = ownPlanes<White>(b);

    // Every own piece in falling square order, its kind read from the planes
    // instead of pieceAt: the same kind on a consistent board.
    bit_walk::forEachSquareDown(S::own(b), [&](Square s) GENERATE_INLINE {
        Move* out = list.room(MOST_MOVES_OF_A_PIECE);
        switch (own.kindAt(s)) {
            case W_PAWN: {
                if (!(empty & squareMask[s + S::up])) break;
                if (squareMask[s] & S::lastStepRank) {
                    out = addPromotions<White>(out, makeMove(S::pawn, s, s + S::up));
                } else {
                    *out++ = makeMove(S::pawn, s, s + S::up);
                    const bool onSecond = White ? s >= 48 : s < 16;
                    if (onSecond && (empty & squareMask[s + 2 * S::up])) *out++ = makeMove(S::pawn, s, s + 2 * S::up);
                }
                break;
            }
            case W_KNIGHT:
                out = addQuiet(out, makeMove(S::knight, s, 0), knightAttacks[s] & empty);
                break;
            case W_BISHOP:
                out = addQuiet(out, makeMove(S::bishop, s, 0), bishopAttacks(s, b) & empty);
                break;
            case W_ROOK:
                out = addQuiet(out, makeMove(S::rook, s, 0) | rookRightsLost<White>(s, b.flags), rookAttacks(s, b) & empty);
                break;
            case W_QUEEN:
                out = addQuiet(out, makeMove(S::queen, s, 0), queenAttacks(s, b) & empty);
                break;
            default: {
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
                        if (!(attacked & (squareMask[s] | squareMask[s - 1] | squareMask[s - 2])))
                            targets |= squareMask[s - 2];
                    }
                    if ((b.flags & S::queensideRight) && (empty & squareMask[s + 1]) &&
                        (empty & squareMask[s + 2]) && (empty & squareMask[s + 3])) {
                        if (!computed) attacked = attackedSquares(b, !White);
                        if (!(attacked & (squareMask[s] | squareMask[s + 1] | squareMask[s + 2])))
                            targets |= squareMask[s + 2];
                    }
                }
                out = addQuiet(out, makeMove(S::king, s, 0) | kingRightsLost<White>(b.flags), targets);
                break;
            }
        }
        list.setEnd(out);
    });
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

// The searcher calls the side-specific generators directly.
template void MoveGenerator::appendCapturesFor<true>(const Board&, MoveList&) const;
template void MoveGenerator::appendCapturesFor<false>(const Board&, MoveList&) const;
template void MoveGenerator::appendQuietMovesFor<true>(const Board&, MoveList&) const;
template void MoveGenerator::appendQuietMovesFor<false>(const Board&, MoveList&) const;
