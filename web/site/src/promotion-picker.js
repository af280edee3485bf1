// The choice of the piece a pawn becomes: four buttons over the board.
const pieces = [
  ['q', 'Queen', '\u2655', '\u265b'], ['r', 'Rook', '\u2656', '\u265c'],
  ['b', 'Bishop', '\u2657', '\u265d'], ['n', 'Knight', '\u2658', '\u265e'],
];

export class PromotionPicker {
  constructor(element) {
    this.element = element;
  }

  // Resolves with 'q', 'r', 'b' or 'n', or with null when cancelled.
  choose(colour) {
    this.cancel();
    return new Promise((resolve) => {
      this.resolve = resolve;
      this.element.replaceChildren();
      const title = document.createElement('p');
      title.textContent = 'Promote to';
      this.element.append(title);
      for (const [letter, name, whiteGlyph, blackGlyph] of pieces) {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = `promote-${letter}`;
        button.className = 'promotion-piece';
        button.textContent = colour === 'white' ? whiteGlyph : blackGlyph;
        button.title = name;
        button.setAttribute('aria-label', name);
        button.addEventListener('click', () => this.#finish(letter));
        this.element.append(button);
      }
      this.element.hidden = false;
    });
  }

  cancel() { this.#finish(null); }

  #finish(letter) {
    this.element.hidden = true;
    const resolve = this.resolve;
    this.resolve = null;
    if (resolve) resolve(letter);
  }
}
