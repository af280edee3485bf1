#pragma once
// Playing a move on a board and taking it back: the exact reverse, given the
// same word. Both run once per move the search tries, so they are inline,
// and each is a dispatch on the moving kind and a handful of XORs and ORs.
#include "board/board.h"
#include "board/move_marks.h"

// Playing a move. The word is trusted completely: the captured kind, the
// rights it removes and the en passant mark all come from it, so nothing is
// looked up on the board. A dispatch on the moving kind, then a few XORs and
// ORs; the order of the updates within a case does not matter, since each
// touches its own bits. "Move X from F to T" is X := (X ^ F) | T.

// The origin and target of a move with their masks.
inline Board::MoveEnds Board::endsOf(Move m) const {
    const Square from = moveFrom(m), to = moveTo(m);
    return {from, to, masks[from], masks[to]};
}

// The rotated boards as a piece leaves its origin for its target, and the
// opponent's boards as a capture takes what stood on the target (where the
// rotated boards already have their bit).
template <bool White> inline void Board::landOn(Move m, Square from, Square to, Bitboard mt) {
    toggleRotatedAt(from);
    if (isCapture(m))
        removeOf(!White, mt);
    else
        setRotatedAt(to);
}

template <bool White> inline void Board::playPiece(Bitboard& kind, Move m) {
    const auto [from, to, mf, mt] = endsOf(m);
    occupancy(White) = (occupancy(White) ^ mf) | mt;
    kind = (kind ^ mf) | mt;
    landOn<White>(m, from, to, mt);
}

template <bool White> inline std::uint8_t Board::playPawn(Move m) {
    const auto [from, to, mf, mt] = endsOf(m);
    Bitboard& pawns = pieces(White, W_PAWN);
    occupancy(White) = (occupancy(White) ^ mf) | mt;
    if (isPromotion(m)) {
        pawns ^= mf;
        const PieceKind promoted = movePromoted(m);
        const PieceKind knight = kindOfColour(White, W_KNIGHT);
        if (promoted >= knight && promoted < knight + 4)
            pieceBoard(promoted) |= mt;
        else
            unknownPromotion();
        landOn<White>(m, from, to, mt);
        return 0;
    }
    pawns = (pawns ^ mf) | mt;
    if (!isCapture(m)) {
        toggleRotatedAt(from);
        setRotatedAt(to);
        return (White ? from - to : to - from) == 16 ? static_cast<std::uint8_t>(from) : 0;
    }
    if (isEnPassant(m)) {
        // The captured pawn stands beside the target, on the square passed.
        const Square e = White ? to + 8 : to - 8;
        removeOf(!White, masks[e]);
        toggleRotatedAt(e);
        toggleRotatedAt(from);
        setRotatedAt(to);
        return 0;
    }
    removeOf(!White, mt);
    toggleRotatedAt(from);
    return 0;
}

// Castling is a king move two files from e1 or e8: true for it, with the
// rook's corner and the square beside the king's target that the rook takes.
template <bool White> inline bool Board::castlingRook(Square from, Square to, Square& corner, Square& beside) {
    using Rights = move_marks::RightsOf<White>;
    constexpr Square home = Rights::kingHome;
    constexpr Square kingside = Rights::kingside.kingTo, queenside = Rights::queenside.kingTo;
    if (from != home || (to != kingside && to != queenside)) return false;
    corner = to == kingside ? Rights::kingside.corner : Rights::queenside.corner;
    beside = to == kingside ? Rights::kingside.rookTo : Rights::queenside.rookTo;
    return true;
}

// A castling rook moved from one of those squares to the other: there when
// the king castles, back when the move is taken back.
template <bool White> inline void Board::jumpRook(Square from, Square to) {
    Bitboard& rooks = pieces(White, W_ROOK);
    occupancy(White) = (occupancy(White) ^ masks[from]) | masks[to];
    rooks = (rooks ^ masks[from]) | masks[to];
    toggleRotatedAt(from);
    setRotatedAt(to);
}

template <bool White> inline void Board::playKing(Move m) {
    const auto [from, to, mf, mt] = endsOf(m);
    if (isCapture(m)) {
        occupancy(White) = (occupancy(White) ^ mf) | mt;
        removeOf(!White, mt);
        toggleRotatedAt(from);
        return;
    }
    // Castling: the rook jumps first.
    Square corner, beside;
    if (castlingRook<White>(from, to, corner, beside)) jumpRook<White>(corner, beside);
    occupancy(White) = (occupancy(White) ^ mf) | mt;
    toggleRotatedAt(from);
    setRotatedAt(to);
}

template <bool White> BOARD_ALWAYS_INLINE void Board::doMoveOf(Move m) {
    std::uint8_t entry = 0;
    switch (movePiece(m) - (White ? 0 : BLACK_OFFSET)) {
        case W_PAWN: entry = playPawn<White>(m); break;
        case W_KNIGHT: playPiece<White>(pieces(White, W_KNIGHT), m); break;
        case W_BISHOP: playPiece<White>(pieces(White, W_BISHOP), m); break;
        case W_ROOK: playPiece<White>(pieces(White, W_ROOK), m); break;
        case W_QUEEN: playPiece<White>(pieces(White, W_QUEEN), m); break;
        case W_KING: playKing<White>(m); break;
        default: unknownPieceInDoMove(m); return;
    }
    history.push_back(entry);
    flags = (flags & ~move_marks::rightsRemovedBy(m)) ^ FLAG_WHITE_TO_MOVE;
}

inline void Board::doMove(Move m) {
    if (movePiece(m) <= W_KING)
        doMoveOf<true>(m);  // kind 0 (no piece) reaches the error path there
    else
        doMoveOf<false>(m);
}

// Taking a move back: the exact reverse of doMove, given the same word.
// "Move X back from T to F" is X := (X ^ T) | F.

// The reverse of landOn: the target's bit leaves the rotated boards unless a
// captured piece comes back to it, and the origin's returns.
inline void Board::leaveAgain(Move m, Square from, Square to) {
    if (isCapture(m))
        addPiece(moveCaptured(m), to);
    else
        toggleRotatedAt(to);
    setRotatedAt(from);
}

template <bool White> inline void Board::takeBackPiece(Bitboard& kind, Move m) {
    const auto [from, to, mf, mt] = endsOf(m);
    occupancy(White) = (occupancy(White) ^ mt) | mf;
    kind = (kind ^ mt) | mf;
    leaveAgain(m, from, to);
}

template <bool White> inline void Board::takeBackPawn(Move m) {
    const auto [from, to, mf, mt] = endsOf(m);
    Bitboard& pawns = pieces(White, W_PAWN);
    if (isPromotion(m)) {
        occupancy(White) |= mf;
        removeOf(White, mt);  // the promoted piece goes
        pawns |= mf;
        leaveAgain(m, from, to);
        return;
    }
    occupancy(White) = (occupancy(White) ^ mt) | mf;
    pawns = (pawns ^ mt) | mf;
    if (!isCapture(m)) {
        toggleRotatedAt(to);
        setRotatedAt(from);
    } else if (isEnPassant(m)) {
        const Square e = White ? to + 8 : to - 8;
        addPiece(moveCaptured(m), e);
        setRotatedAt(e);
        setRotatedAt(from);
        toggleRotatedAt(to);
    } else {
        addPiece(moveCaptured(m), to);
        setRotatedAt(from);
    }
}

template <bool White> inline void Board::takeBackKing(Move m) {
    const auto [from, to, mf, mt] = endsOf(m);
    occupancy(White) = (occupancy(White) ^ mt) | mf;
    if (isCapture(m)) {
        addPiece(moveCaptured(m), to);
        setRotatedAt(from);
        return;
    }
    Square corner, beside;
    if (castlingRook<White>(from, to, corner, beside)) jumpRook<White>(beside, corner);
    toggleRotatedAt(to);
    setRotatedAt(from);
}

template <bool White> BOARD_ALWAYS_INLINE void Board::undoMoveOf(Move m) {
    history.pop_back();
    flags = (flags | move_marks::rightsRemovedBy(m)) ^ FLAG_WHITE_TO_MOVE;
    switch (movePiece(m) - (White ? 0 : BLACK_OFFSET)) {
        case W_PAWN: takeBackPawn<White>(m); break;
        case W_KNIGHT: takeBackPiece<White>(pieces(White, W_KNIGHT), m); break;
        case W_BISHOP: takeBackPiece<White>(pieces(White, W_BISHOP), m); break;
        case W_ROOK: takeBackPiece<White>(pieces(White, W_ROOK), m); break;
        case W_QUEEN: takeBackPiece<White>(pieces(White, W_QUEEN), m); break;
        case W_KING: takeBackKing<White>(m); break;
        default: unknownPieceInUndoMove(); break;
    }
}

inline void Board::undoMove(Move m) {
    if (movePiece(m) <= W_KING)
        undoMoveOf<true>(m);
    else
        undoMoveOf<false>(m);
}
