'use strict';
// Lines: their text, the facts about them that the tables are counted by,
// and replaying a line with chess.js to check it and learn those facts.

const { Chess } = require('chess.js');
const { judgeMove } = require('./tree');

// A line's moves joined by blanks; its table entry carries a blank after
// every move of a full 16-move line, and none after the last move of a
// shorter one.
function makeLine(moves, facts) {
  const text = moves.map((m) => m.san).join(' ');
  const entry = moves.length === 16 ? text + ' ' : text;
  const fileMoves = [];
  const rankMoves = [];
  let unreadable = 0;
  let agrees = true;
  for (const m of moves) {
    if (m.disambiguation === 'file' && !fileMoves.includes(m.san)) fileMoves.push(m.san);
    if (m.disambiguation === 'rank') {
      rankMoves.push(m.san);
      if (!m.readsBack) unreadable++;
    }
    if (m.disambiguation === 'square' || m.promotion || !m.engineAgrees) agrees = false;
  }
  return {
    text,
    entry,
    first: moves[0].san,
    plies: moves.length,
    weight: 1,
    fileMoves,
    rankMoves,
    unreadable,
    longMove: Math.max(...moves.map((m) => m.san.length)),
    fit: agrees && entry.length <= 70,
    ...facts,
  };
}

// Replays SAN text from the start position. Every move must be legal and
// chess.js must write it exactly as the text does (a mate written with "+").
// Returns the judged moves, or throws.
function replay(text) {
  const chess = new Chess();
  const moves = [];
  for (const san of text.trim().split(' ')) {
    let m = null;
    try {
      m = chess.move(san);
    } catch (e) {
      m = null;
    }
    if (!m || m.san.replace('#', '+') !== san) throw new Error(`"${text}": ${san} is not a move chess.js writes so`);
    chess.undo();
    const info = judgeMove(chess, m);
    moves.push({ san, promotion: Boolean(m.promotion), ...info, from: m.from, to: m.to });
    chess.move(m);
  }
  return moves;
}

// Every path of exactly `plies` book moves from the start, with its natural
// weight: the product over its moves of the move's share of its position.
// Moves without a share are passed over unless `withUnshared`; with
// `endsOnly`, only the paths after which the book has no move are kept.
function pathLines(graph, plies, { withUnshared = false, endsOnly = false } = {}) {
  const lines = [];
  const stack = [];
  const walk = (node, weight) => {
    if (stack.length === plies) {
      if (!endsOnly || !node.edges || !node.edges.length) lines.push(makeLine(stack, { weight, fromBook: true }));
      return;
    }
    for (const edge of node.edges || []) {
      if (!withUnshared && !edge.share) continue;
      stack.push(edge);
      walk(edge.child, weight * edge.share);
      stack.pop();
    }
  };
  walk(graph.start, 1);
  return lines;
}

function allLines(graph, plies) {
  return pathLines(graph, plies);
}

// Walks the book from the start along the given moves; returns the node
// reached, or null when the book leaves the line.
function follow(graph, sans) {
  let node = graph.start;
  for (const san of sans) {
    const edge = (node.edges || []).find((e) => e.san === san);
    if (!edge) return null;
    node = edge.child;
  }
  return node;
}

module.exports = { makeLine, replay, allLines, pathLines, follow };
