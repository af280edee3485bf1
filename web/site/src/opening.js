// The opening's name and ECO code, from a table of named positions
// (openings.json, which the build makes from the free table of an npm
// package). The table is big next to the page, so it is fetched only when
// a game first has a move to name; the service worker keeps it offline.
// A position is named by the last position of the line that the table
// knows, so that a move out of the book keeps the name of the line it left.

let table = null; // the promise of the table: Map from position key to [eco, name]

// The table's key of a position: the pieces, the side to move and the
// castling rights of its FEN (no en passant square, no move counters).
export function positionKey(fen) {
  return fen.split(' ').slice(0, 3).join(' ');
}

export function loadOpenings(url = 'openings.json') {
  if (!table) {
    table = fetch(url).then((r) => {
      if (!r.ok) throw new Error(`HTTP ${r.status}`);
      return r.json();
    }).then((o) => new Map(Object.entries(o)));
    table.catch(() => { table = null; });
  }
  return table;
}

// The opening of the last of `fens` (a game's positions in order) that
// the table names: {eco, name}, or null when it names none.
export function openingOf(openings, fens) {
  for (let i = fens.length - 1; i >= 0; i--) {
    const found = openings.get(positionKey(fens[i]));
    if (found) return { eco: found[0], name: found[1] };
  }
  return null;
}

export class OpeningView {
  // element: the element named "Opening"; onGameOpening({eco, name} | null):
  // the opening of the game's latest position, once it is known.
  constructor(element, onGameOpening) {
    this.element = element;
    this.onGameOpening = onGameOpening;
    this.asked = 0;
  }

  // shown: the positions up to the one on the board; game: all of the game's.
  async show(shown, game) {
    const asked = ++this.asked;
    if (game.length < 2) {
      this.#write(null);
      this.onGameOpening(null);
      return;
    }
    let openings;
    try {
      openings = await loadOpenings();
    } catch {
      if (asked === this.asked) this.element.textContent = 'The table of openings could not be loaded';
      return;
    }
    if (asked !== this.asked) return;
    this.#write(openingOf(openings, shown));
    this.onGameOpening(openingOf(openings, game));
  }

  #write(opening) {
    this.element.textContent = opening ? `${opening.eco} ${opening.name}` : '\u2014';
  }
}
