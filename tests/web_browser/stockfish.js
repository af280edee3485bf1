// Stockfish as the mind of the person at the board, for the page's tests.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

function findStockfish() {
  for (const dir of [...(process.env.PATH || '').split(path.delimiter), '/usr/games']) {
    const file = path.join(dir, 'stockfish');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no stockfish (tools/setup --tests installs it)');
}

// Stockfish as the person's mind: its move for a position, in coordinate text.
function stockfish() {
  const child = spawn(findStockfish(), [], { stdio: ['pipe', 'pipe', 'inherit'] });
  let buffer = '';
  let waiting = null;
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let i;
    while ((i = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, i).trim();
      buffer = buffer.slice(i + 1);
      if (waiting && waiting.test(line)) { const w = waiting; waiting = null; w.resolve(line); }
    }
  });
  const expect = (regex) => new Promise((resolve) => { waiting = { test: (l) => regex.test(l), resolve }; });
  const send = (line) => child.stdin.write(`${line}\n`);
  return {
    async ready() { send('uci'); await expect(/^uciok$/); send('isready'); await expect(/^readyok$/); },
    newGame() { send('ucinewgame'); },
    // The game's first position and its moves, so that it sees repetitions.
    async bestMove(fen, moves) {
      send(`position fen ${fen}${moves.length ? ` moves ${moves.join(' ')}` : ''}`);
      send('go depth 12');
      return (await expect(/^bestmove /)).split(' ')[1];
    },
    quit() { send('quit'); },
  };
}

module.exports = { stockfish };
