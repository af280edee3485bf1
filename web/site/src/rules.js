// The rules of the game, from chess.js: which moves are legal, the moves in
// algebraic notation, how the game ends, and the game as PGN.
import { Chess, DEFAULT_POSITION, validateFen } from 'chess.js';

const colourName = { w: 'white', b: 'black' };

export class Game {
  constructor() {
    this.chess = new Chess();
    this.startFen = DEFAULT_POSITION;
  }

  // A new game from the start position, or from the position of a FEN text
  // (null when the text is no position chess.js can play from).
  reset(headers, fen = DEFAULT_POSITION) {
    if (!validateFen(fen).ok) return null;
    this.chess = new Chess(fen);
    this.startFen = fen;
    for (const [key, value] of Object.entries(headers)) this.chess.setHeader(key, value);
    return this;
  }

  // The move number and the side of the game's first move.
  firstMove() {
    const [, side, , , , number] = this.startFen.split(' ');
    return { number: Number(number) || 1, blackFirst: side === 'b' };
  }

  // The position the game began in, or null for the start position.
  setUp() { return this.startFen === DEFAULT_POSITION ? null : this.startFen; }

  fen() { return this.chess.fen(); }
  board() { return this.chess.board(); }
  turn() { return colourName[this.chess.turn()]; }
  inCheck() { return this.chess.inCheck(); }
  history() { return this.chess.history(); }
  lastMove() {
    const h = this.chess.history({ verbose: true });
    return h.length ? [h[h.length - 1].from, h[h.length - 1].to] : undefined;
  }

  // The game so far in coordinate text (e2e4, e7e8q, e1g1), as the engine reads it.
  coordinateMoves() {
    return this.chess.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ''));
  }

  // Legal targets of every piece of the side to move: Map from square to squares.
  dests() {
    const dests = new Map();
    if (this.chess.isGameOver()) return dests;
    for (const m of this.chess.moves({ verbose: true })) {
      if (!dests.has(m.from)) dests.set(m.from, []);
      if (!dests.get(m.from).includes(m.to)) dests.get(m.from).push(m.to);
    }
    return dests;
  }

  isPromotion(from, to) {
    return this.chess.moves({ square: from, verbose: true }).some((m) => m.to === to && m.promotion);
  }

  // Plays a move given as {from, to, promotion} or {castle: 'O-O' | 'O-O-O'};
  // returns chess.js's record of it, or null when it is not legal.
  play(move) {
    try {
      return this.chess.move(move.castle ? move.castle : { from: move.from, to: move.to, promotion: move.promotion });
    } catch {
      return null;
    }
  }

  // The algebraic text of a line of moves from the current position; stops
  // at the first move that is not legal there.
  lineText(moves) {
    const copy = new Chess(this.chess.fen());
    const texts = [];
    for (const move of moves) {
      let m;
      try {
        m = copy.move(move.castle ? move.castle : { from: move.from, to: move.to, promotion: move.promotion });
      } catch {
        break;
      }
      texts.push(m.san);
    }
    return texts;
  }

  // How the game has ended: null while it goes on, else {result, text}.
  outcome() {
    const c = this.chess;
    if (c.isCheckmate()) {
      return c.turn() === 'w' ? { result: '0-1', text: 'Black mates' } : { result: '1-0', text: 'White mates' };
    }
    if (c.isStalemate()) return { result: '1/2-1/2', text: 'Draw by stalemate' };
    if (c.isInsufficientMaterial()) return { result: '1/2-1/2', text: 'Draw: neither side can mate' };
    if (c.isThreefoldRepetition()) return { result: '1/2-1/2', text: 'Draw by threefold repetition' };
    if (c.isDrawByFiftyMoves()) return { result: '1/2-1/2', text: 'Draw by the fifty-move rule' };
    return null;
  }

  pgn() {
    const outcome = this.outcome();
    this.chess.setHeader('Result', outcome ? outcome.result : '*');
    return this.chess.pgn();
  }
}
