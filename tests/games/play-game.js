#!/usr/bin/env node
// Plays whole games against the engine through its console, as an interface
// would, and checks every move the engine prints with chess.js.
//
//   play-game.js ENGINE xboard|uci PLIES SEED [ENGINE-ARGS...]
//
// The opponent plays seeded random legal moves. In xboard mode the engine
// thinks with "st 0" (its minimum depth); in UCI mode "go" always thinks as
// for 10 seconds, so keep PLIES small there.
'use strict';
const { spawn } = require('child_process');
const { Chess } = require('chess.js');

const [engine, protocol, pliesText, seedText, ...engineArgs] = process.argv.slice(2);
const plies = Number(pliesText);
let seed = Number(seedText) >>> 0;
function random(n) {
  // xorshift32: the same games on every run
  seed ^= seed << 13; seed >>>= 0; seed ^= seed >>> 17; seed ^= seed << 5; seed >>>= 0;
  return seed % n;
}

const child = spawn(engine, engineArgs, { stdio: ['pipe', 'pipe', 'inherit'] });
let buffer = '';
const waiting = [];
const lines = [];
child.stdout.on('data', (chunk) => {
  buffer += chunk.toString();
  let i;
  while ((i = buffer.indexOf('\n')) >= 0) {
    lines.push(buffer.slice(0, i));
    buffer = buffer.slice(i + 1);
  }
  pump();
});
function pump() {
  while (waiting.length && lines.length) {
    const line = lines.shift();
    if (waiting[0].test(line)) waiting.shift().resolve(line);
  }
}
function expectLine(regex) {
  return new Promise((resolve) => { waiting.push({ test: (l) => regex.test(l), resolve }); pump(); });
}
function send(text) { child.stdin.write(text + '\n'); }

// The engine's move, pure coordinates in both protocols: e2e4, e1g1, e7e8q.
function toChessJsMove(game, text) {
  const m = /^([a-h][1-8])([a-h][1-8])([nbrq]?)$/.exec(text);
  if (!m) throw new Error(`unreadable engine move "${text}"`);
  return { from: m[1], to: m[2], promotion: m[3] || undefined };
}

function uciOf(move) { return move.from + move.to + (move.promotion || ''); }

async function main() {
  const game = new Chess();
  const played = [];
  if (protocol === 'xboard') { send('xboard'); send('protover 2'); await expectLine(/^feature done=1$/); send('st 0'); }
  else { send('uci'); await expectLine(/^uciok$/); send('isready'); await expectLine(/^readyok$/); }

  for (let ply = 0; ply < plies && !game.isGameOver(); ply++) {
    const engineToMove = ply % 2 === 0;
    if (engineToMove) {
      let reply;
      if (protocol === 'xboard') {
        send('go');
        reply = (await expectLine(/^move /)).slice(5);
        send('force');
      } else {
        send('position startpos' + (played.length ? ' moves ' + played.join(' ') : ''));
        send('go');
        reply = (await expectLine(/^bestmove /)).slice(9);
      }
      let move;
      try { move = game.move(toChessJsMove(game, reply)); } catch (e) { move = null; }
      if (!move) throw new Error(`engine played illegal "${reply}" in ${game.fen()}`);
      played.push(uciOf(move));
    } else {
      const moves = game.moves({ verbose: true });
      const move = moves[random(moves.length)];
      game.move(move);
      played.push(uciOf(move));
      if (protocol === 'xboard') send('usermove ' + uciOf(move));
    }
  }
  send('quit');
  const code = await new Promise((resolve) => child.on('exit', resolve));
  if (code !== 0) throw new Error(`engine exited with ${code}`);
  console.log(`${protocol}: ${played.length} plies, all engine moves legal${game.isGameOver() ? ' (game over)' : ''}`);
}

main().catch((e) => { console.error(e.message); child.kill(); process.exit(1); });
