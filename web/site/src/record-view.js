// The moves of the game as a list of buttons, one a move, that scrolls as the
// game grows. A click on a move, or ArrowLeft / ArrowRight / Home / End in
// the list, picks a position to look at; the focus stays in the list.

export class RecordView {
  // element: the list (an ol); onPick(ply): the position after `ply` moves is wanted.
  constructor(element, onPick) {
    this.element = element;
    this.onPick = onPick;
    this.plies = 0;
    this.viewing = 0;
    element.addEventListener('keydown', (e) => {
      const to = { ArrowLeft: this.viewing - 1, ArrowRight: this.viewing + 1, Home: 0, End: this.plies }[e.key];
      if (to === undefined) return;
      e.preventDefault();
      this.#pick(Math.max(0, Math.min(this.plies, to)), true);
    });
  }

  // sans: the moves in algebraic text; number: the move number of the first,
  // blackFirst: whether Black made it; viewing: the ply whose position is shown.
  show(sans, number, blackFirst, viewing) {
    const hadFocus = this.element.contains(document.activeElement);
    const atEnd = this.element.scrollTop + this.element.clientHeight >= this.element.scrollHeight - 4;
    this.plies = sans.length;
    this.viewing = viewing;
    this.element.dataset.plies = String(sans.length);
    this.element.replaceChildren();
    const offset = blackFirst ? 1 : 0;
    let row = null;
    for (let i = 0; i < sans.length; i++) {
      if (!row || (i + offset) % 2 === 0) {
        row = document.createElement('li');
        const n = document.createElement('span');
        n.className = 'number';
        n.textContent = `${number + Math.floor((i + offset) / 2)}.`;
        row.append(n);
        if (i === 0 && blackFirst) row.append(Object.assign(document.createElement('span'), { className: 'gap', textContent: '\u2026' }));
        this.element.append(row);
      }
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = sans[i];
      button.dataset.ply = String(i + 1);
      button.tabIndex = i + 1 === viewing || (viewing === 0 && i === 0) ? 0 : -1;
      if (i + 1 === viewing) button.setAttribute('aria-current', 'true');
      button.addEventListener('click', () => this.#pick(i + 1, true));
      row.append(button);
    }
    this.element.tabIndex = sans.length ? -1 : 0;
    const current = this.element.querySelector('[aria-current]');
    if (hadFocus) (current || this.element).focus({ preventScroll: true });
    if (current && viewing < this.plies) current.scrollIntoView({ block: 'nearest' });
    else if (atEnd || viewing === this.plies) this.element.scrollTop = this.element.scrollHeight;
  }

  #pick(ply, focus) {
    this.onPick(ply);
    if (focus) (this.element.querySelector(`[data-ply="${ply}"]`) || this.element).focus({ preventScroll: true });
  }
}
