'use strict';
// The book as a graph of positions, walked from the start position.
//
// Every position reached by book moves within the first plies is one node,
// found by its PolyGlot key; its edges are its book moves, each with the
// move's share of the position's weight (w / sum of w), its algebraic text
// as chess.js writes it, and what this engine's own writer makes of it.
// A line is a path of edges from the start; transpositions join paths in the
// graph but every path is its own line.

const { Chess } = require('chess.js');
const { positionKey, enPassantFile, toChessMove } = require('./polyglot');

const START_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

// This engine numbers squares from h8 (0) to a1 (63) and generates the moves
// of a kind of piece from the highest number down, so among several pieces
// that can reach one square the one with the lowest number comes last.
function engineSquare(name) {
  const file = name.charCodeAt(0) - 97;
  const rank = name.charCodeAt(1) - 48;
  return (8 - rank) * 8 + (7 - file);
}

// What the move means for this engine's algebraic writer and reader, given
// the position before it (chess) and the chess.js move m, not yet played.
// The engine counts pseudo-legal moves when it decides whether to add the
// origin, so a pinned second piece still makes it add one; chess.js counts
// legal moves only. The two writers agree exactly when the pieces that could
// reach the target pseudo-legally are the ones that legally can.
function judgeMove(chess, m) {
  const info = { disambiguation: '', engineAgrees: true, readsBack: true };
  if (m.piece === 'p' || m.piece === 'k') return info;
  const pseudo = chess
    .attackers(m.to, m.color)
    .filter((sq) => chess.get(sq).type === m.piece)
    .sort();
  const legal = pseudo.filter((sq) => sq === m.from || isLegal(chess, sq, m.to));
  if (legal.join() !== pseudo.join()) info.engineAgrees = false;
  const body = m.san.replace(/[+#]$/, '').replace('x', '');
  // Piece letter, optional origin, target square.
  const origin = body.slice(1, body.length - 2);
  if (origin.length === 2) info.disambiguation = 'square';
  else if (/^[a-h]$/.test(origin)) info.disambiguation = 'file';
  else if (/^[1-8]$/.test(origin)) {
    info.disambiguation = 'rank';
    // The engine's reader cannot use a rank alone: it takes the candidate
    // that its generator lists last.
    const last = pseudo.reduce((a, b) => (engineSquare(a) < engineSquare(b) ? a : b));
    info.readsBack = last === m.from;
  }
  return info;
}

function isLegal(chess, from, to) {
  try {
    chess.move({ from, to });
  } catch (e) {
    return false;
  }
  chess.undo();
  return true;
}

// Plays the book entry e on chess if it is a legal move there; returns the
// chess.js move, or null.
function playEntry(chess, e) {
  try {
    return chess.move(toChessMove(chess, e));
  } catch (err) {
    return null;
  }
}

function buildGraph(book, maxPly) {
  const chess = new Chess();
  const startKey = positionKey(chess, -1);
  const nodes = new Map(); // key -> node
  const illegal = [];
  const newNode = (key, fen) => {
    const node = { key, fen, edges: null, total: 0 };
    nodes.set(key, node);
    return node;
  };
  const start = newNode(startKey, START_FEN);
  let layer = [start];
  for (let ply = 0; ply < maxPly; ply++) {
    const next = [];
    for (const node of layer) {
      if (node.edges) continue;
      node.edges = [];
      const entries = book.get(node.key) || [];
      chess.load(node.fen);
      for (const e of entries) node.total += e.weight;
      for (const e of entries) {
        const m = playEntry(chess, e);
        if (!m) {
          illegal.push({ fen: node.fen, entry: e });
          continue;
        }
        chess.undo();
        const info = judgeMove(chess, m);
        chess.move(m);
        const ep = enPassantFile(chess, m);
        const key = positionKey(chess, ep);
        let child = nodes.get(key);
        if (!child) {
          child = newNode(key, chess.fen());
          next.push(child);
        }
        chess.undo();
        node.edges.push({
          san: m.san.replace('#', '+'),
          mate: m.san.endsWith('#'),
          promotion: Boolean(m.promotion),
          weight: e.weight,
          child,
          ...info,
        });
      }
      for (const edge of node.edges) edge.share = node.total ? edge.weight / node.total : 0;
    }
    layer = next;
  }
  return { start, nodes, illegal };
}

module.exports = { buildGraph, judgeMove, START_FEN, engineSquare };
