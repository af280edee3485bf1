// The board on the page: chessground draws it and takes the person's moves,
// by dragging a piece or by clicking it and then its square; the legal
// targets of the picked piece are shown. It knows no rules: the squares a
// piece may go to are handed to it. While the engine thinks the person may
// set up a premove (the board's own guess of the squares a piece could
// reach), played when the turn comes if it is legal then.
import { Chessground } from '@lichess-org/chessground';

export class BoardView {
  // element: the board's element; onMove(from, to): the person has moved;
  // onPremove(from, to): a premove is set, or (with null) let go of.
  constructor(element, onMove, onPremove = () => {}) {
    this.ground = Chessground(element, {
      coordinates: true,
      animation: { enabled: true, duration: 150 },
      premovable: {
        enabled: true, showDests: true, castle: true,
        events: { set: (from, to) => onPremove(from, to), unset: () => onPremove(null) },
      },
      drawable: { enabled: false },
      movable: {
        free: false,
        showDests: true,
        color: undefined,
        events: { after: (from, to) => onMove(from, to) },
      },
    });
  }

  // Shows a position. mover: the colour whose pieces the person may move
  // now (or premove, when it is not that colour's turn), or undefined when
  // the person can do neither; dests: Map from square to the squares its
  // piece may go to.
  show({ fen, turn, check, lastMove, mover, dests }) {
    if (!mover) this.ground.cancelPremove();
    this.ground.set({
      fen,
      turnColor: turn,
      check: check ? turn : false,
      lastMove,
      movable: { color: mover, dests: mover === turn ? dests : new Map() },
    });
  }

  // An arrow from the square of a move to its target (the engine's better
  // move, a hint), or none for null.
  arrow(move) {
    const shapes = move ? [{ orig: move.from, dest: move.to, brush: 'green' }] : [];
    const now = this.ground.state.drawable.autoShapes;
    if (JSON.stringify(now) !== JSON.stringify(shapes)) this.ground.setAutoShapes(shapes);
  }

  // Plays the premove that is set, if the position now shown allows it:
  // the move reaches onMove as any other. Returns whether one was played.
  playPremove() { return this.ground.playPremove(); }
  cancelPremove() { this.ground.cancelPremove(); }

  orient(colour) { this.ground.set({ orientation: colour }); }
  flip() { this.ground.toggleOrientation(); }
  orientation() { return this.ground.state.orientation; }
}
