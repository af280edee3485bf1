#include "tools/perft/leaf_counter.h"

#include "movegen/bit_walk.h"

namespace {

// Square geometry: for each pair on one rank, file or diagonal, the squares
// strictly between them and the whole line through both. (The rays from a
// square on an empty board are the generator's rookRays and bishopRays.)
struct Geometry {
    Bitboard between[64][64];
    Bitboard line[64][64];

    Geometry() : between(), line() {
        static const int steps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        const auto bit = [](int row, int column) { return Bitboard{1} << (8 * row + column); };
        const auto inside = [](int row, int column) { return row >= 0 && row < 8 && column >= 0 && column < 8; };
        for (int s = 0; s < 64; ++s) {
            for (int d = 0; d < 8; ++d) {
                const int dr = steps[d][0], dc = steps[d][1];
                // The whole line through s in this direction and its opposite.
                Bitboard whole = Bitboard{1} << s;
                for (int sign : {1, -1})
                    for (int r = s / 8 + sign * dr, c = s % 8 + sign * dc; inside(r, c); r += sign * dr, c += sign * dc)
                        whole |= bit(r, c);
                Bitboard passed = 0;
                for (int r = s / 8 + dr, c = s % 8 + dc; inside(r, c); r += dr, c += dc) {
                    const int t = 8 * r + c;
                    between[s][t] = passed;
                    line[s][t] = whole;
                    passed |= bit(r, c);
                }
            }
        }
    }
};

const Geometry& geometry() {
    static const Geometry g;
    return g;
}

bool single(Bitboard x) { return x && !(x & (x - 1)); }

// Their pieces, as the attacks from a square look for them.
struct Theirs {
    Bitboard pawns, knights, straight, diagonal, kings;
    explicit Theirs(const Board& b) {
        const bool whiteTheirs = !b.whiteToMove();
        const Bitboard queens = b.pieces(whiteTheirs, W_QUEEN);
        pawns = b.pieces(whiteTheirs, W_PAWN);
        knights = b.pieces(whiteTheirs, W_KNIGHT);
        straight = b.pieces(whiteTheirs, W_ROOK) | queens;
        diagonal = b.pieces(whiteTheirs, W_BISHOP) | queens;
        kings = b.king(whiteTheirs);
    }
};

// Their pieces that attack the square, on the board as it stands.
Bitboard attackersOf(const MoveGenerator& gen, const Board& b, const Theirs& t, Square s) {
    // The squares from which their pawn attacks s: a black pawn on p attacks
    // p + 9 off the a-file and p + 7 off the h-file, a white one p - 7 and
    // p - 9 (the shifts of the attacked-square set, reversed).
    const Bitboard x = gen.squareMask[s];
    const Bitboard pawnPlaces = b.whiteToMove() ? (((x >> 9) & ~FILE_A) | ((x >> 7) & ~FILE_H))
                                                : (((x << 7) & ~FILE_A) | ((x << 9) & ~FILE_H));
    return (pawnPlaces & t.pawns) | (gen.knightAttacks[s] & t.knights) | (gen.kingAttacks[s] & t.kings) |
           (gen.rookAttacks(s, b) & t.straight) | (gen.bishopAttacks(s, b) & t.diagonal);
}

}  // namespace

LeafCounter::KingWatch LeafCounter::watch(const Board& b) const {
    const bool white = b.whiteToMove();
    const Bitboard kings = b.king(white);
    KingWatch w{single(kings), 0, 0, 0};
    if (!w.oneKing) return w;
    w.king = bit_walk::highestSquare(kings);
    const Theirs t(b);
    w.checkers = attackersOf(gen, b, t, w.king);
    // A piece of ours alone between the king and a slider of theirs on an
    // empty board's ray is pinned to that line.
    const Geometry& g = geometry();
    const Bitboard own = b.occupancy(white);
    const Bitboard occupied = b.occupied();
    const Bitboard snipers = (gen.rookRays[w.king] & t.straight) | (gen.bishopRays[w.king] & t.diagonal);
    bit_walk::forEachSquare(snipers, [&](Square s) {
        const Bitboard inBetween = g.between[w.king][s] & occupied;
        if (single(inBetween) && (inBetween & own)) w.pinned |= inBetween;
    });
    return w;
}

bool LeafCounter::kingStepLegal(Board& b, const KingWatch& w, Move m) const {
    // The king is lifted off the board, so that a slider checking it along
    // the line of its step still attacks the square behind it; what it
    // captures on the target attacks nothing there. Put back before
    // returning.
    const bool white = b.whiteToMove();
    b.toggleKingAt(white, w.king);
    const bool safe = !attackersOf(gen, b, Theirs(b), moveTo(m));
    b.toggleKingAt(white, w.king);
    return safe;
}

bool LeafCounter::legal(Board& b, const KingWatch& w, Move m) const {
    const PieceKind piece = movePiece(m);
    if (!w.oneKing || isEnPassant(m)) return gen.isLegalMove(b, m);
    const Square from = moveFrom(m), to = moveTo(m);
    if (piece == W_KING || piece == B_KING) {
        // Castling is a king moving two files.
        const int step = to - from;
        return step == 2 || step == -2 ? gen.isLegalMove(b, m) : kingStepLegal(b, w, m);
    }
    const Geometry& g = geometry();
    const Bitboard target = gen.squareMask[to];
    if (w.checkers) {
        // One checker: take it or step between; two: only the king can move.
        if (!single(w.checkers)) return false;
        const Square checker = bit_walk::highestSquare(w.checkers);
        if (!(target & (w.checkers | g.between[w.king][checker]))) return false;
    }
    // A pinned piece stays on its line through the king.
    return !(w.pinned & gen.squareMask[from]) || (g.line[w.king][from] & target);
}

std::uint64_t LeafCounter::count(Board& board, int depth) {
    MoveList& moves = lists[depth];
    moves.clear();
    gen.appendCaptures(board, moves);
    gen.appendQuietMoves(board, moves);
    const KingWatch w = watch(board);
    if (depth == 1 && w.oneKing && !w.checkers && !w.pinned) {
        // Neither check nor pin: only a king move or an en passant capture
        // can be illegal, and only those are looked at.
        std::uint64_t nodes = moves.size();
        for (const Move m : moves) {
            const PieceKind piece = movePiece(m);
            if ((piece == W_KING || piece == B_KING || isEnPassant(m)) && !legal(board, w, m)) --nodes;
        }
        return nodes;
    }
    std::uint64_t nodes = 0;
    for (const Move m : moves) {
        if (!legal(board, w, m)) continue;
        if (depth == 1) {
            ++nodes;
        } else {
            board.doMove(m);
            nodes += count(board, depth - 1);
            board.undoMove(m);
        }
    }
    return nodes;
}
