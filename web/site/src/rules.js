// The rules of the game, from chess.js: which positions and moves are legal,
// the moves in algebraic notation, how the game ends, and the game as PGN.
import { Chess, DEFAULT_POSITION } from 'chess.js';
import { moveText, readNotes } from './pgn-notes.js';
import { completeFen, positionProblem } from './position-check.js';

export { positionProblem };

const colourName = { w: 'white', b: 'black' };
const other = { white: 'black', black: 'white' };
const results = { '1-0': 'white', '0-1': 'black', '1/2-1/2': null };
// The headers a game of the page writes itself.
const ownHeaders = ['SetUp', 'FEN', 'Result', 'Termination'];

// How a game ended that chess.js did not end: {winner, reason}.
// reason: 'resignation' | 'time' | 'result' (the result a PGN gives a
// game that its moves do not end); winner: 'white' | 'black' | null (a draw).
export class Game {
  constructor() {
    this.chess = new Chess();
    this.startFen = DEFAULT_POSITION;
    this.ending = null;
    this.notes = [];
  }

  // A new game from the start position, or from the position of a FEN text.
  // Returns null, changing nothing, when the FEN is no position to play from.
  // Castling rights that the pieces do not allow are dropped.
  reset(headers, fen = DEFAULT_POSITION) {
    const complete = completeFen(fen).fen;
    if (positionProblem(complete)) return null;
    this.chess = new Chess(complete);
    this.startFen = this.chess.fen();
    this.ending = null;
    this.notes = [];
    if (this.startFen !== DEFAULT_POSITION) {
      this.chess.setHeader('SetUp', '1');
      this.chess.setHeader('FEN', this.startFen);
    }
    for (const [key, value] of Object.entries(headers)) this.chess.setHeader(key, value);
    return this;
  }

  // The game of a PGN text: {startFen, moves, headers, notes, result}
  // (moves in coordinate text; headers, those the PGN gives, without those
  // the page writes itself; notes, see pgn-notes.js), or {error} when it holds
  // no game chess.js can replay.
  static readPgn(text) {
    const chess = new Chess();
    try {
      chess.loadPgn(text);
    } catch (e) {
      return { error: e.message };
    }
    const moves = chess.history({ verbose: true });
    const startFen = moves.length ? moves[0].before : chess.fen();
    const headers = chess.getHeaders();
    if (!moves.length && !headers.FEN) return { error: 'it holds no moves' };
    const problem = positionProblem(startFen);
    if (problem) return { error: problem };
    const result = Object.hasOwn(results, headers.Result) ? headers.Result : null;
    // The page writes its own; chess.js fills the seven usual ones with "?" where the PGN has none.
    for (const [h, value] of Object.entries(headers)) if (ownHeaders.includes(h) || /^[?.]*$/.test(value)) delete headers[h];
    return { startFen, moves: moves.map((m) => m.lan), headers, notes: readNotes(text), result };
  }

  // The winner of a result text (1-0, 0-1, 1/2-1/2): 'white', 'black',
  // null for a draw, undefined for anything else.
  static winnerOf(result) { return Object.hasOwn(results, result) ? results[result] : undefined; }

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
  plies() { return this.chess.history().length; }

  // The position after `ply` moves: {fen, turn, check, lastMove}.
  positionAt(ply) {
    const h = this.chess.history({ verbose: true });
    if (ply >= h.length) {
      return { fen: this.fen(), turn: this.turn(), check: this.inCheck(), lastMove: this.lastMove() };
    }
    const fen = ply ? h[ply - 1].after : this.startFen;
    const at = new Chess(fen);
    return { fen, turn: colourName[at.turn()], check: at.inCheck(), lastMove: ply ? [h[ply - 1].from, h[ply - 1].to] : undefined };
  }

  lastMove() {
    const h = this.chess.history({ verbose: true });
    return h.length ? [h[h.length - 1].from, h[h.length - 1].to] : undefined;
  }

  // The game so far in coordinate text (e2e4, e7e8q, e1g1), as the engine reads it.
  coordinateMoves() {
    return this.chess.history({ verbose: true }).map((m) => m.lan);
  }

  // The legal moves here in coordinate text.
  legalMoves() { return this.chess.moves({ verbose: true }).map((m) => m.lan); }

  // Legal targets of every piece of the side to move: Map from square to squares.
  dests() {
    const dests = new Map();
    if (this.outcome()) return dests;
    for (const m of this.chess.moves({ verbose: true })) {
      if (!dests.has(m.from)) dests.set(m.from, []);
      if (!dests.get(m.from).includes(m.to)) dests.get(m.from).push(m.to);
    }
    return dests;
  }

  isPromotion(from, to) {
    return this.chess.moves({ square: from, verbose: true }).some((m) => m.to === to && m.promotion);
  }

  // Plays a move given as {from, to, promotion}, {castle: 'O-O' | 'O-O-O'},
  // or as text: algebraic (Nf3, exd5, O-O, e8=Q) or coordinates (e2e4, e7e8q).
  // Returns chess.js's record of it, or null when it is not legal (or the game is over).
  play(move) {
    if (this.outcome()) return null;
    try {
      if (typeof move === 'string') {
        const c = /^([a-h][1-8])-?([a-h][1-8])=?([qrbnQRBN]?)$/.exec(move.trim());
        return this.chess.move(c ? { from: c[1], to: c[2], promotion: c[3].toLowerCase() || undefined } : move.trim());
      }
      return this.chess.move(move.castle ? move.castle : { from: move.from, to: move.to, promotion: move.promotion });
    } catch {
      return null;
    }
  }

  undo() {
    this.ending = null;
    const undone = this.chess.undo();
    this.notes.length = Math.min(this.notes.length, this.plies() + 1);
    return undone;
  }

  // Ends the game without chess.js: resignation or a fallen flag.
  end(winner, reason) { this.ending = { winner, reason }; }

  // Whether `colour` has pieces enough to mate at all (a lone king, or a king
  // with one knight or one bishop, has not): a flag that falls against such a side is a draw.
  canMate(colour) {
    const mine = this.chess.board().flat().filter((p) => p && colourName[p.color] === colour && p.type !== 'k');
    return !(mine.length === 0 || (mine.length === 1 && (mine[0].type === 'n' || mine[0].type === 'b')));
  }

  // How the game has ended: null while it goes on, else {winner, reason, result}.
  // reason: checkmate, resignation, time, stalemate, repetition, fifty moves, insufficient material.
  outcome() {
    const c = this.chess;
    let o = null;
    if (this.ending) o = { ...this.ending };
    else if (c.isCheckmate()) o = { winner: other[this.turn()], reason: 'checkmate' };
    else if (c.isStalemate()) o = { winner: null, reason: 'stalemate' };
    else if (c.isInsufficientMaterial()) o = { winner: null, reason: 'insufficient material' };
    else if (c.isThreefoldRepetition()) o = { winner: null, reason: 'repetition' };
    else if (c.isDrawByFiftyMoves()) o = { winner: null, reason: 'fifty moves' };
    if (!o) return null;
    o.result = o.winner === 'white' ? '1-0' : o.winner === 'black' ? '0-1' : '1/2-1/2';
    return o;
  }

  // The algebraic text of a line of moves from the current position; stops
  // at the first move that is not legal there. mateAfter: the number of
  // moves of the line after which the side to move is mated, or 0;
  // stalemate: whether the line's legal moves end in stalemate.
  line(moves, fen = this.chess.fen()) {
    const copy = new Chess(fen);
    const texts = [];
    let mateAfter = 0;
    for (const move of moves) {
      let m;
      try {
        m = copy.move(move.castle ? move.castle : { from: move.from, to: move.to, promotion: move.promotion });
      } catch {
        break;
      }
      texts.push(m.san);
      if (copy.isCheckmate()) { mateAfter = texts.length; break; }
    }
    return { texts, mateAfter, stalemate: copy.isStalemate() };
  }

  // Sets the PGN's headers; one whose value is null or undefined is removed.
  setHeaders(headers) {
    for (const [key, value] of Object.entries(headers)) {
      if (value === undefined || value === null) this.chess.removeHeader(key);
      else this.chess.setHeader(key, value);
    }
  }

  headers() { return this.chess.getHeaders(); }

  // The game as PGN, with its notes (or others in their place: a review's).
  pgn(notes = this.notes) {
    const outcome = this.outcome();
    this.chess.setHeader('Result', outcome ? outcome.result : '*');
    if (outcome) this.chess.setHeader('Termination', outcome.reason === 'time' ? 'time forfeit' : 'normal');
    else this.chess.removeHeader('Termination');
    const quoted = (v) => String(v).replaceAll('\\', '\\\\').replaceAll('"', '\\"');
    const headers = Object.entries(this.chess.getHeaders()).map(([k, v]) => `[${k} "${quoted(v)}"]`);
    return `${headers.join('\n')}\n\n${moveText(this.history(), this.firstMove(), notes, this.chess.getHeaders().Result)}`;
  }
}
