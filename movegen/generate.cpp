// Pseudo-legal move generation in a fixed order: pieces of the side to move
// from a1 (63) towards h8 (0), and for each piece its targets from the highest
// square down, except where pawns and promotions fix their own order. This
// order is the only move ordering the search has below the root.
#include "board/move_marks.h"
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

// The geometry of the mover's pawns; its pieces are the board's, by colour.
template <bool White> struct Side {
    // Pawn steps towards the opponent: White's go to lower squares.
    static constexpr int up = White ? -8 : 8;
    static constexpr int towardA = White ? -7 : 9;  // diagonal step onto the a-file side
    static constexpr int towardH = White ? -9 : 7;  // diagonal step onto the h-file side
    // The rank a pawn promotes from.
    static constexpr Bitboard lastStepRank = White ? 0x000000000000FF00ULL : 0x00FF000000000000ULL;
    static constexpr Square kingHome = move_marks::RightsOf<White>::kingHome;
    // The mover's kind of the piece a white kind names.
    static constexpr PieceKind kind(PieceKind whiteKind) { return kindOfColour(White, whiteKind); }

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

    KindPlanes(const Board& b, bool white) {
        const Bitboard bishop = b.pieces(white, W_BISHOP), queen = b.pieces(white, W_QUEEN), king = b.king(white);
        bit0 = b.pieces(white, W_PAWN) | bishop | queen;
        bit1 = b.pieces(white, W_KNIGHT) | bishop | king;
        bit2 = b.pieces(white, W_ROOK) | queen | king;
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

using bit_walk::forEachSquare;
using move_marks::cornerRights;
using move_marks::kingMoveRights;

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
    *out++ = withPromoted(m, S::kind(W_QUEEN));
    *out++ = withPromoted(m, S::kind(W_ROOK));
    *out++ = withPromoted(m, S::kind(W_BISHOP));
    *out++ = withPromoted(m, S::kind(W_KNIGHT));
    return out;
}

}  // namespace

// The steps of the capture generator's first pass, each forced inline into
// it. Each notes the own pieces it finds with a capture through `note(square,
// targets, word without target and victim)`. (As members they cost the
// generator no instruction; as free functions handed the generator they cost
// the 32-bit build some.)

// Pawns: those with a capture found for all pawns at once. The captures of
// pawns on the last rank before promotion promote, which their noted word
// says. Then en passant; `capturers` are the pieces noted so far.
template <bool White, class Note>
GENERATE_INLINE inline MoveGenerator::EnPassantCaptures MoveGenerator::notePawnCaptures(
    const Board& b, Bitboard theirs, const Bitboard& capturers, Move* baseOf, Note& note) const {
    using S = Side<White>;
    const Bitboard pawns = b.pieces(White, W_PAWN);
    const Bitboard takingA = S::pawnsTakingTowardA(pawns, theirs), takingH = S::pawnsTakingTowardH(pawns, theirs);
    forEachSquare(takingA | takingH, [&](Square s) {
        const Bitboard targets = ((takingA & squareMask[s]) ? squareMask[s + S::towardA] : 0) |
                                 ((takingH & squareMask[s]) ? squareMask[s + S::towardH] : 0);
        note(s, targets, makeMove(S::kind(W_PAWN), s, 0));
    });
    forEachSquare((takingA | takingH) & S::lastStepRank, [&](Square s) { baseOf[s] |= MOVE_PROMOTION; });
    return noteEnPassantCaptures<White>(b, capturers, note);
}

// En passant: the pawn that just made a double step from e stands beside at
// most two of ours, which take it on the square it passed over. A pawn with
// no other capture is noted without targets.
template <bool White, class Note>
GENERATE_INLINE inline MoveGenerator::EnPassantCaptures MoveGenerator::noteEnPassantCaptures(const Board& b, Bitboard capturers,
                                                                                             Note& note) const {
    using S = Side<White>;
    EnPassantCaptures ep;
    const int e = b.lastDoubleStep();
    if (!e) return ep;
    const Bitboard pawns = b.pieces(White, W_PAWN);
    // A pawn on s takes towards the a-file when e = s + towardA + up, and
    // towards the h-file when e = s + towardH + up.
    const Square fromA = e - S::towardA - S::up, fromH = e - S::towardH - S::up;
    if (move_marks::enPassantOrigin<White>(fromA) && fromA % 8 < 7 && (pawns & squareMask[fromA])) ep.fromA = fromA;
    if (move_marks::enPassantOrigin<White>(fromH) && fromH % 8 > 0 && (pawns & squareMask[fromH])) ep.fromH = fromH;
    ep.to = e - S::up;
    for (const Square s : {ep.fromA, ep.fromH})
        if (s >= 0 && !(capturers & squareMask[s])) note(s, 0, makeMove(S::kind(W_PAWN), s, 0));
    return ep;
}

// The pieces, kind by kind. A slider with none of theirs on its lines to the
// edges has no capture: one table read then stands for the look-ups of its
// lines.
template <bool White, class Note>
GENERATE_INLINE inline void MoveGenerator::notePieceCaptures(const Board& b, Bitboard theirs, Note& note) const {
    using S = Side<White>;
    forEachSquare(b.pieces(White, W_KNIGHT), [&](Square s) {
        if (const Bitboard targets = knightAttacks[s] & theirs) note(s, targets, makeMove(S::kind(W_KNIGHT), s, 0));
    });
    forEachSquare(b.pieces(White, W_BISHOP), [&](Square s) {
        if (!(bishopRays[s] & theirs)) return;
        if (const Bitboard targets = bishopAttacks(s, b) & theirs) note(s, targets, makeMove(S::kind(W_BISHOP), s, 0));
    });
    forEachSquare(b.pieces(White, W_ROOK), [&](Square s) {
        if (!(rookRays[s] & theirs)) return;
        if (const Bitboard targets = rookAttacks(s, b) & theirs)
            note(s, targets, makeMove(S::kind(W_ROOK), s, 0) | cornerRights<White>(s, b.flags));
    });
    forEachSquare(b.pieces(White, W_QUEEN), [&](Square s) {
        if (!((rookRays[s] | bishopRays[s]) & theirs)) return;
        if (const Bitboard targets = queenAttacks(s, b) & theirs) note(s, targets, makeMove(S::kind(W_QUEEN), s, 0));
    });
    forEachSquare(b.king(White), [&](Square s) {
        if (const Bitboard targets = kingAttacks[s] & theirs)
            note(s, targets, makeMove(S::kind(W_KING), s, 0) | kingMoveRights<White>(b.flags));
    });
}

namespace {

// The rights marks: a capture that lands on the opponent's rook corner takes
// that right; most positions have no right of theirs left, and one test says
// so.
template <bool White> GENERATE_INLINE inline void markCornerCaptures(std::int32_t flags, MoveList& list, std::size_t first) {
    if (!(flags & move_marks::RightsOf<!White>::flags)) return;
    for (std::size_t i = first; i < list.size(); ++i) list[i] |= cornerRights<!White>(moveTo(list[i]), flags);
}

}  // namespace

// Captures in two passes, so that the pieces without a capture (most of
// them) cost one attack look-up each and no kind test: first every own piece
// with a capture is found kind by kind and noted with its targets (the pawns
// and en passant, then the pieces), then the noted pieces are written out in
// falling square order, each with its targets in falling order. The list is
// the one a walk over the pieces in square order gives. Last, the rights
// marks of captures on their corners.
template <bool White> void MoveGenerator::appendCapturesFor(const Board& b, MoveList& list) const {
    using S = Side<White>;
    const std::size_t first = list.size();
    const Bitboard theirs = b.occupancy(!White);

    Bitboard capturers = 0;    // own pieces with at least one capture
    Bitboard targetsOf[64];    // their targets, read only for capturers
    Move baseOf[64];           // their move word without target and victim
    auto note = [&](Square s, Bitboard targets, Move base) {
        capturers |= squareMask[s];
        targetsOf[s] = targets;
        baseOf[s] = base;
    };
    const EnPassantCaptures ep = notePawnCaptures<White>(b, theirs, capturers, baseOf, note);
    notePieceCaptures<White>(b, theirs, note);

    // The noted pieces in falling square order, the victim of each capture
    // being the piece on its target.
    const KindPlanes victims(b, !White);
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
        if (s == ep.fromA || s == ep.fromH)
            *out++ = makeMove(S::kind(W_PAWN), s, ep.to) | move_marks::EN_PASSANT_MARKS<White>;
        list.setEnd(out);
    });

    markCornerCaptures<White>(b.flags, list, first);
}

template <bool White> void MoveGenerator::appendQuietMovesFor(const Board& b, MoveList& list) const {
    using S = Side<White>;
    const Bitboard occupied = b.occupied();
    const Bitboard empty = ~occupied;
    const KindPlanes own(b, White);

    // Every own piece in falling square order, its kind read from the planes
    // instead of pieceAt: the same kind on a consistent board.
    bit_walk::forEachSquareDown(b.occupancy(White), [&](Square s) GENERATE_INLINE {
        Move* out = list.room(MOST_MOVES_OF_A_PIECE);
        switch (own.kindAt(s)) {
            case W_PAWN: {
                if (!(empty & squareMask[s + S::up])) break;
                if (squareMask[s] & S::lastStepRank) {
                    out = addPromotions<White>(out, makeMove(S::kind(W_PAWN), s, s + S::up));
                } else {
                    *out++ = makeMove(S::kind(W_PAWN), s, s + S::up);
                    const bool onSecond = White ? s >= 48 : s < 16;
                    if (onSecond && (empty & squareMask[s + 2 * S::up])) *out++ = makeMove(S::kind(W_PAWN), s, s + 2 * S::up);
                }
                break;
            }
            case W_KNIGHT:
                out = addQuiet(out, makeMove(S::kind(W_KNIGHT), s, 0), knightAttacks[s] & empty);
                break;
            case W_BISHOP:
                out = addQuiet(out, makeMove(S::kind(W_BISHOP), s, 0), bishopAttacks(s, b) & empty);
                break;
            case W_ROOK:
                out = addQuiet(out, makeMove(S::kind(W_ROOK), s, 0) | cornerRights<White>(s, b.flags), rookAttacks(s, b) & empty);
                break;
            case W_QUEEN:
                out = addQuiet(out, makeMove(S::kind(W_QUEEN), s, 0), queenAttacks(s, b) & empty);
                break;
            default: {
                Bitboard targets = kingAttacks[s] & empty;
                if (s == S::kingHome && (b.flags & move_marks::RightsOf<White>::flags)) {
                    // Castling: the squares between king and rook empty, and the
                    // king's square, the one it crosses and its target not attacked
                    // (the knight's square on the queen side may be attacked).
                    Bitboard attacked = 0;
                    bool computed = false;
                    if ((b.flags & move_marks::RightsOf<White>::kingside.flag) && (empty & squareMask[s - 1]) && (empty & squareMask[s - 2])) {
                        attacked = attackedSquares(b, !White);
                        computed = true;
                        if (!(attacked & (squareMask[s] | squareMask[s - 1] | squareMask[s - 2])))
                            targets |= squareMask[s - 2];
                    }
                    if ((b.flags & move_marks::RightsOf<White>::queenside.flag) && (empty & squareMask[s + 1]) &&
                        (empty & squareMask[s + 2]) && (empty & squareMask[s + 3])) {
                        if (!computed) attacked = attackedSquares(b, !White);
                        if (!(attacked & (squareMask[s] | squareMask[s + 1] | squareMask[s + 2])))
                            targets |= squareMask[s + 2];
                    }
                }
                out = addQuiet(out, makeMove(S::kind(W_KING), s, 0) | kingMoveRights<White>(b.flags), targets);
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
