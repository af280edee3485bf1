// The page's levels played in Node, for the level ladder and the check that
// neighbouring levels differ: the page's own level module and engine client
// (their commands and their reading of the engine's lines) with the Node
// program of the web build (DIR/tormalind.js) in the place of the worker.
'use strict';
const { spawn } = require('child_process');
const path = require('path');

const root = path.resolve(__dirname, '../..');

// The page's modules: {levels, client, chess}.
async function pageModules() {
  const src = path.join(root, 'web/site/src');
  return {
    levels: await import(path.join(src, 'levels.js')),
    client: await import(path.join(src, 'engine-client.js')),
    chess: await import(require.resolve('chess.js', { paths: [src] })),
  };
}

// One engine program, spoken to as the page speaks to its worker:
// move(commands) resolves with the line it reads as the engine's move.
function enginePlayer(dir, client) {
  const child = spawn(process.execPath, [path.join(dir, 'tormalind.js')], { stdio: ['pipe', 'pipe', 'inherit'] });
  let buffer = '';
  let waiting = null;
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let i;
    while ((i = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, i).replace(/\r$/, '');
      buffer = buffer.slice(i + 1);
      const read = client.readLine(line);
      if (waiting && read && (read.move || read.unreadable)) { const w = waiting; waiting = null; w(read); }
    }
  });
  child.stdin.write('xboard\nprotover 2\n');
  return {
    move(commands) {
      return new Promise((resolve) => { waiting = resolve; child.stdin.write(`${commands.join('\n')}\n`); });
    },
    quit() { child.stdin.end('quit\n'); },
  };
}

// The move (coordinate text) that `level` plays in the game of `chess` (a
// chess.js game from `setUp`, or from the start when null), as the page
// chooses it, with `seconds` a move and a random source.
async function levelMove(m, engine, chess, setUp, level, seconds, random) {
  const moves = chess.history({ verbose: true }).map((x) => x.lan);
  const read = await engine.move(m.client.searchCommands({ setUp, moves, level, time: { clock: null, seconds } }));
  if (!read.move) throw new Error(`unreadable engine move: ${read.unreadable}`);
  const e = read.move;
  const probe = new m.chess.Chess(chess.fen());
  const played = probe.move(e.castle ? e.castle : { from: e.from, to: e.to, promotion: e.promotion });
  const legal = chess.moves({ verbose: true }).map((x) => x.lan);
  return m.levels.chooseMove(level, played.lan, legal, random, (a, b) => a === b);
}

module.exports = { pageModules, enginePlayer, levelMove };
