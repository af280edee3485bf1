// The material of the position shown: the pieces each side has captured
// so far in the game, and by how many points (pawn 1, knight and bishop 3,
// rook 5, queen 9) the side ahead is ahead on the board.
const value = { p: 1, n: 3, b: 3, r: 5, q: 9, k: 0 };
const names = { p: ['pawn', 'pawns'], n: ['knight', 'knights'], b: ['bishop', 'bishops'], r: ['rook', 'rooks'], q: ['queen', 'queens'] };
// The captured pieces drawn as chess symbols, in the colour of the side that lost them.
const symbols = { w: { p: '\u2659', n: '\u2658', b: '\u2657', r: '\u2656', q: '\u2655' }, b: { p: '\u265f', n: '\u265e', b: '\u265d', r: '\u265c', q: '\u265b' } };
const order = ['q', 'r', 'b', 'n', 'p'];

// moves: chess.js's verbose records of the moves up to the position;
// fen: the position. Returns, for each side, the captured
// pieces (type -> count) and its lead in points (0 when not ahead).
export function materialOf(moves, fen) {
  const taken = { w: {}, b: {} };
  for (const m of moves) if (m.captured) taken[m.color][m.captured] = (taken[m.color][m.captured] || 0) + 1;
  let balance = 0;
  for (const c of fen.split(' ')[0]) {
    const type = c.toLowerCase();
    if (value[type] !== undefined) balance += (c === type ? -1 : 1) * value[type];
  }
  return { white: { taken: taken.w, lead: Math.max(0, balance) }, black: { taken: taken.b, lead: Math.max(0, -balance) } };
}

function inWords(taken) {
  const parts = order.filter((t) => taken[t]).map((t) => `${taken[t]} ${names[t][taken[t] > 1 ? 1 : 0]}`);
  return parts.length ? parts.join(', ') : 'nothing';
}

export class MaterialView {
  // element: the element named "Material".
  constructor(element) { this.element = element; }

  show(moves, fen) {
    const m = materialOf(moves, fen);
    const rows = [['white', 'White', 'b'], ['black', 'Black', 'w']].map(([side, name, lost]) => {
      const row = document.createElement('p');
      const symbolsText = order.map((t) => symbols[lost][t].repeat(m[side].taken[t] || 0)).join('');
      const pictures = Object.assign(document.createElement('span'), { className: 'material-pieces', textContent: symbolsText });
      pictures.setAttribute('aria-hidden', 'true');
      const words = Object.assign(document.createElement('span'), { className: symbolsText ? 'visually-hidden' : '', textContent: inWords(m[side].taken) });
      row.append(`${name} has taken `, pictures, words);
      if (m[side].lead) row.append(Object.assign(document.createElement('span'), { className: 'material-lead', textContent: ` +${m[side].lead}` }));
      return row;
    });
    this.element.replaceChildren(...rows);
  }
}
