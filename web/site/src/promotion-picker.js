// The choice of the piece a pawn becomes: the four pieces, drawn as the
// board draws them, in a column over the board that starts on the square
// the pawn goes to. Esc, or a click or tap anywhere else, cancels it.
const pieces = [['q', 'Queen', 'queen'], ['r', 'Rook', 'rook'], ['b', 'Bishop', 'bishop'], ['n', 'Knight', 'knight']];

export class PromotionPicker {
  // element: an element laid over the board, of the board's size; it gets
  // the board's class (cg-wrap) so that its pieces are the board's.
  constructor(element) {
    this.element = element;
    this.element.classList.add('cg-wrap');
    this.onKey = (e) => {
      if (e.key === 'Escape') { e.preventDefault(); this.cancel(); }
    };
    this.onPointer = (e) => {
      if (!this.column.contains(e.target)) this.cancel();
    };
  }

  // colour: the promoting side; square: the square the pawn goes to;
  // orientation: the side at the bottom of the board. Resolves with 'q',
  // 'r', 'b' or 'n', or with null when cancelled.
  choose(colour, square, orientation) {
    this.cancel();
    return new Promise((resolve) => {
      this.resolve = resolve;
      this.returnFocus = document.activeElement;
      const file = square.charCodeAt(0) - 97;
      const rank = Number(square[1]) - 1;
      const column = orientation === 'white' ? file : 7 - file;
      const atTop = (orientation === 'white') === (rank === 7);
      this.column = document.createElement('div');
      this.column.className = `promotion-column ${atTop ? 'top' : 'bottom'}`;
      this.column.style.left = `${column * 12.5}%`;
      this.column.setAttribute('role', 'group');
      this.column.setAttribute('aria-label', `Promote the pawn on ${square} to`);
      for (const [letter, name, role] of pieces) {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = `promote-${letter}`;
        button.className = 'promotion-piece';
        button.title = name;
        button.setAttribute('aria-label', name);
        const piece = document.createElement('piece');
        piece.className = `${role} ${colour}`;
        button.append(piece);
        button.addEventListener('click', () => this.#finish(letter));
        this.column.append(button);
      }
      this.element.replaceChildren(this.column);
      this.element.hidden = false;
      document.addEventListener('keydown', this.onKey);
      document.addEventListener('pointerdown', this.onPointer, true);
      this.column.firstChild.focus({ preventScroll: true });
    });
  }

  cancel() { this.#finish(null); }

  isOpen() { return !this.element.hidden; }

  #finish(letter) {
    document.removeEventListener('keydown', this.onKey);
    document.removeEventListener('pointerdown', this.onPointer, true);
    const hadFocus = this.element.contains(document.activeElement);
    this.element.hidden = true;
    this.element.replaceChildren();
    const resolve = this.resolve;
    this.resolve = null;
    if (!resolve) return;
    if (hadFocus && this.returnFocus && this.returnFocus !== document.body) this.returnFocus.focus();
    resolve(letter);
  }
}
