// The engine's thinking as a table: depth, score (from White's side), time,
// nodes and the line in algebraic text, newest first.

export class ThinkingView {
  constructor(element) { this.element = element; }

  clear() { this.element.replaceChildren(); }

  // One new best line; score: its text, from White's side.
  add({ depth, centiseconds, nodes }, score, lineSans) {
    const row = document.createElement('tr');
    for (const text of [depth, score, (centiseconds / 100).toFixed(2), nodes, lineSans.join(' ')]) {
      const cell = document.createElement('td');
      cell.textContent = String(text);
      row.append(cell);
    }
    this.element.prepend(row);
  }

  // A sentence over the lines, across the table: that another move than
  // theirs was played.
  note(text) {
    const row = document.createElement('tr');
    row.className = 'note';
    const cell = document.createElement('td');
    cell.colSpan = 5;
    cell.textContent = text;
    row.append(cell);
    this.element.prepend(row);
  }
}
