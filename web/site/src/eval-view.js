// The engine's judgement of the game, from White's side: the bar of its
// score for the position shown (the result once the game is over) and a
// graph with one point a move, whose points pick that position and which
// marks the position shown.

// A score: {cp} in centipawns or {mate} in moves (negative: Black mates).
export function scoreText(score) {
  if (!score) return '';
  if (score.mate !== undefined) return `#${score.mate}`;
  return (score.cp > 0 ? '+' : score.cp < 0 ? '-' : '') + (Math.abs(score.cp) / 100).toFixed(2);
}

// The score as a number of pawns for the bar and the graph, held within +-10.
function pawns(score) {
  if (score.mate !== undefined) return score.mate > 0 ? 10 : -10;
  return Math.max(-10, Math.min(10, score.cp / 100));
}

export class EvalView {
  // bar: the element named "Evaluation"; graph: the svg named "Evaluation graph";
  // onPick(ply): a point of the graph was clicked.
  constructor(bar, graph, onPick) {
    this.bar = bar;
    this.graph = graph;
    this.plies = 0;
    graph.addEventListener('click', (e) => {
      if (!this.plies) return;
      const box = graph.getBoundingClientRect();
      const x = ((e.clientX - box.left) / box.width) * this.width;
      onPick(Math.max(1, Math.min(this.plies, Math.round(x / this.step))));
    });
  }

  // scores: one for each ply (undefined where the engine gave none); ply:
  // the ply whose position is shown; result: the game's result (1-0, 0-1,
  // 1/2-1/2), given when it is over and its last position is shown. The bar
  // shows the last score known at the ply shown.
  show(scores, { ply = scores.length, result = null } = {}) {
    const known = scores.slice(0, ply).filter(Boolean);
    const last = known[known.length - 1];
    const text = result || (last ? scoreText(last) : '0.00');
    const value = result ? { '1-0': 10, '0-1': -10 }[result] || 0 : last ? pawns(last) : 0;
    this.bar.setAttribute('aria-valuenow', String(value));
    this.bar.setAttribute('aria-valuetext', text);
    this.bar.querySelector('.eval-text').textContent = text;
    this.bar.querySelector('.eval-white').style.width = `${50 + value * 5}%`;
    this.#graph(scores);
    this.#mark(ply);
  }

  // A line across the graph at the ply shown.
  #mark(ply) {
    const mark = document.createElementNS('http://www.w3.org/2000/svg', 'line');
    const x = ply * this.step;
    Object.entries({ x1: x, x2: x, y1: 0, y2: 100, class: 'shown', 'data-shown': ply }).forEach(([k, v]) => mark.setAttribute(k, v));
    this.graph.prepend(mark);
  }

  #graph(scores) {
    const ns = 'http://www.w3.org/2000/svg';
    this.plies = scores.length;
    this.step = 10;
    this.width = Math.max(200, (scores.length + 1) * this.step);
    const height = 100;
    const y = (v) => height / 2 - v * 4.5;
    this.graph.setAttribute('viewBox', `0 0 ${this.width} ${height}`);
    this.graph.replaceChildren();
    const axis = document.createElementNS(ns, 'line');
    Object.entries({ x1: 0, x2: this.width, y1: height / 2, y2: height / 2, class: 'axis' }).forEach(([k, v]) => axis.setAttribute(k, v));
    this.graph.append(axis);
    let value = 0;
    const points = scores.map((s, i) => {
      if (s) value = pawns(s);
      return [(i + 1) * this.step, y(value)];
    });
    if (points.length) {
      const path = document.createElementNS(ns, 'polyline');
      path.setAttribute('points', [[0, y(0)], ...points].map((p) => p.join(',')).join(' '));
      path.setAttribute('class', 'line');
      this.graph.append(path);
    }
    points.forEach(([px, py], i) => {
      const dot = document.createElementNS(ns, 'circle');
      Object.entries({ cx: px, cy: py, r: 3, class: 'point', 'data-ply': i + 1 }).forEach(([k, v]) => dot.setAttribute(k, v));
      this.graph.append(dot);
    });
  }
}
