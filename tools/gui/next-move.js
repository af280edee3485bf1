#!/usr/bin/env node
// The move a person would play next, for tools/gui-check: given the moves
// of the game so far (pure coordinates), the next move of a fixed opening if
// it is legal, else the first legal move; nothing when the game is over.
//
//   NODE_PATH=tests/games/node_modules next-move.js [MOVE...]
'use strict';
const { Chess } = require('chess.js');

const OPENING = 'e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6a5 b3c2 c7c5 d2d4 d8c7'.split(' ');
const game = new Chess();
for (const m of process.argv.slice(2)) game.move({ from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4] });
if (!game.isGameOver()) {
  const ply = game.history().length;
  let move = null;
  try { move = OPENING[ply] && game.move(OPENING[ply]); } catch (e) { move = null; }
  if (!move) move = game.moves({ verbose: true })[0];
  console.log(move.from + move.to + (move.promotion || ''));
}
