// The written side of the game: the moves in algebraic notation, the
// engine's thinking, the game's state and its PGN text.

export class MoveList {
  constructor(element) { this.element = element; }

  // sans: the moves in algebraic text; number: the move number of the first,
  // blackFirst: whether Black made it (a game set up with Black to move).
  show(sans, number = 1, blackFirst = false) {
    this.element.replaceChildren();
    this.element.dataset.plies = String(sans.length);
    const moves = blackFirst ? ['\u2026', ...sans] : sans;
    for (let i = 0; i < moves.length; i += 2) {
      const row = document.createElement('li');
      row.value = number + i / 2;
      row.textContent = moves[i] + (i + 1 < moves.length ? ` ${moves[i + 1]}` : '');
      this.element.append(row);
    }
    this.element.scrollTop = this.element.scrollHeight;
  }
}

// Scores come in centipawns from the engine's side; a captured king is
// +-200000, which the search reaches only when mate is on the board.
function scoreText(score) {
  if (Math.abs(score) >= 100000) return score > 0 ? '+mate' : '-mate';
  return (score > 0 ? '+' : '') + (score / 100).toFixed(2);
}

export class ThinkingView {
  constructor(element) { this.element = element; }

  clear() { this.element.replaceChildren(); }

  // One new best line: depth, score, time, nodes and the line in algebraic text.
  add({ depth, score, centiseconds, nodes }, lineSans) {
    const row = document.createElement('tr');
    for (const text of [depth, scoreText(score), (centiseconds / 100).toFixed(2), nodes, lineSans.join(' ')]) {
      const cell = document.createElement('td');
      cell.textContent = String(text);
      row.append(cell);
    }
    this.element.prepend(row);
  }

  note(text) {
    const row = document.createElement('tr');
    const cell = document.createElement('td');
    cell.colSpan = 5;
    cell.textContent = text;
    row.append(cell);
    this.element.prepend(row);
  }
}
