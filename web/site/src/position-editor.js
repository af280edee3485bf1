// The board editor behind "Set up a position": a board of its own on which
// pieces are put (the piece chosen in the palette, on the square clicked),
// taken off (the palette's "Remove" on a square, or a piece dragged off the
// board) and moved (dragged); the side to move and the castling rights
// chosen; then "Play from here" starts a game from the position, or says
// in words why it cannot be played. The FEN box follows the board and can
// be typed into, for those who would rather not use the board.
import { Chessground } from '@lichess-org/chessground';
import { possibleRights, positionProblem } from './position-check.js';

const roles = { k: 'king', q: 'queen', r: 'rook', b: 'bishop', n: 'knight', p: 'pawn' };
const emptyBoard = '4k3/8/8/8/8/8/8/4K3';
const startBoard = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR';
// Each castling right: its letter, its name, and where its king and rook must stand.
const rights = [
  ['K', 'White O-O', 'e1', 'h1', 'white'], ['Q', 'White O-O-O', 'e1', 'a1', 'white'],
  ['k', 'Black O-O', 'e8', 'h8', 'black'], ['q', 'Black O-O-O', 'e8', 'a8', 'black'],
];

// Why the castling rights of the FEN cannot exist with its pieces, or null.
function castlingProblem(fen) {
  const [board, , castling] = fen.split(' ');
  const possible = possibleRights(board, castling.replace('-', ''));
  const lost = rights.find(([letter]) => castling.includes(letter) && !possible.includes(letter));
  if (!lost) return null;
  const [, name, kingSquare, rookSquare, color] = lost;
  return `${name} is not possible: the ${color} king must stand on ${kingSquare} and a ${color} rook on ${rookSquare}`;
}

export class PositionEditor {
  // root: the editor's element, holding #editor-board, the palette (radio
  // buttons named "piece"), #editor-turn, the castling checkboxes
  // (data-castle K, Q, k, q), #editor-fen, #editor-message and the buttons
  // #editor-start, #editor-clear, #editor-play, #editor-cancel.
  // onPlay(fen): play from this position (and close the editor), false
  // when that cannot be done; onClose(): the editor was left.
  constructor(root, { onPlay, onClose }) {
    this.root = root;
    const q = (s) => root.querySelector(s);
    this.turn = q('#editor-turn');
    this.fenBox = q('#editor-fen');
    this.messageLine = q('#editor-message');
    this.castles = [...root.querySelectorAll('[data-castle]')];
    this.onPlay = onPlay;
    this.onClose = onClose;
    this.ground = null;
    this.boardElement = q('#editor-board');
    root.querySelectorAll('input[name="piece"]').forEach((radio) => radio.addEventListener('change', () => this.#useTool()));
    this.turn.addEventListener('change', () => this.#sync());
    this.castles.forEach((c) => c.addEventListener('change', () => this.#sync()));
    this.fenBox.addEventListener('change', () => this.#readFenBox());
    q('#editor-start').addEventListener('click', () => this.#load(`${startBoard} w KQkq - 0 1`));
    q('#editor-clear').addEventListener('click', () => this.#load(`${emptyBoard} w - - 0 1`));
    q('#editor-play').addEventListener('click', () => this.#play());
    q('#editor-cancel').addEventListener('click', () => this.close());
  }

  // Opens the editor on the position of `fen`, the board turned as `orientation`.
  open(fen, orientation) {
    this.root.hidden = false;
    if (!this.ground) {
      this.ground = Chessground(this.boardElement, {
        coordinates: true,
        animation: { enabled: false },
        premovable: { enabled: false },
        drawable: { enabled: false },
        draggable: { deleteOnDropOff: true },
        movable: { free: true, color: 'both', showDests: false },
        events: { select: (key) => this.#put(key), change: () => this.#sync() },
      });
    }
    this.ground.set({ orientation });
    this.#load(fen);
    this.#useTool();
    this.message('');
    this.root.querySelector('h2').scrollIntoView?.({ block: 'nearest' });
  }

  close() {
    this.root.hidden = true;
    this.onClose();
  }

  message(text) { this.messageLine.textContent = text; }

  tool() { return this.root.querySelector('input[name="piece"]:checked')?.value || 'move'; }

  // The position as the editor holds it, as a FEN.
  fen() {
    const castling = this.castles.filter((c) => c.checked).map((c) => c.dataset.castle).join('') || '-';
    return `${this.ground.getFen()} ${this.turn.value} ${castling} - 0 1`;
  }

  #load(fen) {
    const [board, turn = 'w', castling = '-'] = fen.trim().split(/\s+/);
    this.ground.set({ fen: board, lastMove: undefined, check: false });
    this.turn.value = turn === 'b' ? 'b' : 'w';
    for (const c of this.castles) c.checked = castling.includes(c.dataset.castle);
    this.#sync();
  }

  // With a piece (or "Remove") chosen, a click puts it on a square (or takes
  // one off) and pieces are not picked up; with "Move pieces", they are dragged.
  #useTool() {
    const moving = this.tool() === 'move';
    this.ground.set({ movable: { color: moving ? 'both' : undefined }, draggable: { enabled: moving } });
  }

  #put(square) {
    const tool = this.tool();
    if (tool === 'move' || !square) return;
    const piece = tool === 'remove' ? undefined : { role: roles[tool[1]], color: tool[0] === 'w' ? 'white' : 'black' };
    this.ground.setPieces(new Map([[square, piece]]));
    this.ground.selectSquare(null);
    this.#sync();
  }

  #sync() {
    this.fenBox.value = this.fen();
    this.fenBox.removeAttribute('aria-invalid');
  }

  #readFenBox() {
    const text = this.fenBox.value.trim();
    if (!/^[pnbrqkPNBRQK1-8]+(\/[pnbrqkPNBRQK1-8]+){7}(\s|$)/.test(text)) {
      this.fenBox.setAttribute('aria-invalid', 'true');
      this.message('That is not a FEN: it begins with the eight ranks, from the 8th, such as rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR');
      return;
    }
    this.message('');
    this.#load(text);
  }

  #play() {
    const fen = this.fen();
    const problem = castlingProblem(fen) || positionProblem(fen);
    if (problem) {
      this.message(`This position cannot be played: ${problem}.`);
      return;
    }
    if (!this.onPlay(fen)) this.message('This position cannot be played.');
  }
}
