#!/usr/bin/env node
// Plays a whole game through the Node program and the Linux tormalind at the
// same time, as an interface plays: one line at a time, and nothing more is
// sent until both have answered. Every line each engine prints, times masked
// (tests/support/mask-times), must be the other's, and every engine move
// must be legal according to chess.js. So the Node program reads its input as
// it arrives, waits when there is none, and answers at once.
//
//   interactive-game.js LINUX_TORMALIND WEB_DIR xboard PLIES SEED [ENGINE-ARGS...]
//   interactive-game.js LINUX_TORMALIND WEB_DIR uci PLIES [ENGINE-ARGS...]
//
// xboard: the engine plays White with "st 0" (its minimum depth), the
// opponent seeded random legal moves, until the game ends or PLIES are
// played. uci (with -book): the engine plays both sides ("position startpos
// moves ..." and "go" for every ply) while its book answers, at most PLIES;
// the first search, whose lines depend on the machine's speed (a UCI search
// takes a fixed time), ends the game after its move.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const { Chess } = require(path.join(__dirname, '../games/node_modules/chess.js'));

const [linux, webDir, protocol, pliesText, ...rest] = process.argv.slice(2);
const plies = Number(pliesText);
let seed = protocol === 'xboard' ? Number(rest.shift()) >>> 0 : 1;
const engineArgs = rest;
function random(n) {
  // xorshift32, as tests/games/play-game.js: the same games on every run
  seed ^= seed << 13; seed >>>= 0; seed ^= seed >>> 17; seed ^= seed << 5; seed >>>= 0;
  return seed % n;
}
const mask = path.join(__dirname, '../support/mask-times');

// An engine whose output comes through the time mask, a line at a time.
function start(name, command) {
  const child = spawn('bash', ['-c', 'set -o pipefail; "$@" | stdbuf -oL "' + mask + '"', 'engine', ...command],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const engine = { name, child, lines: [], buffer: '', waiter: null };
  child.stdout.on('data', (chunk) => {
    engine.buffer += chunk.toString('latin1');
    let i;
    while ((i = engine.buffer.indexOf('\n')) >= 0) {
      engine.lines.push(engine.buffer.slice(0, i));
      engine.buffer = engine.buffer.slice(i + 1);
    }
    if (engine.waiter) engine.waiter();
  });
  engine.exit = new Promise((resolve) => child.on('exit', resolve));
  return engine;
}
const engines = [start('linux', [linux, ...engineArgs]), start('node', ['node', path.join(webDir, 'tormalind.js'), ...engineArgs])];

// The lines of one engine up to and including the first that matches.
function linesUntil(engine, regex) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${engine.name}: no line matching ${regex} within 120 s`)), 120000);
    const look = () => {
      const at = engine.lines.findIndex((l) => regex.test(l));
      if (at < 0) return;
      engine.waiter = null;
      clearTimeout(timer);
      resolve(engine.lines.splice(0, at + 1));
    };
    engine.waiter = look;
    look();
  });
}

let exchanges = 0;
// Sends the lines to both engines and waits for both to print a line that
// matches: the two answers (lists of lines).
async function answers(lines, regex) {
  for (const e of engines) e.child.stdin.write(lines.map((l) => l + '\n').join(''));
  exchanges++;
  return Promise.all(engines.map((e) => linesUntil(e, regex)));
}
function requireSame(lines, [a, b]) {
  if (a.join('\n') !== b.join('\n')) {
    throw new Error(`the answers to ${JSON.stringify(lines)} differ:\n--- linux\n${a.join('\n')}\n+++ node\n${b.join('\n')}`);
  }
}
// The same, and the two answers must be the same: the matching line.
async function ask(lines, regex) {
  const both = await answers(lines, regex);
  requireSame(lines, both);
  return both[0][both[0].length - 1];
}

function toChessJsMove(text) {
  const m = /^([a-h][1-8])([a-h][1-8])([nbrq]?)$/.exec(text);
  if (!m) throw new Error(`unreadable engine move "${text}"`);
  return { from: m[1], to: m[2], promotion: m[3] || undefined };
}
function uciOf(move) { return move.from + move.to + (move.promotion || ''); }

function playEngineMove(game, text) {
  let move = null;
  try { move = game.move(toChessJsMove(text)); } catch (e) { move = null; }
  if (!move) throw new Error(`engine played illegal "${text}" in ${game.fen()}`);
  return uciOf(move);
}

async function main() {
  const game = new Chess();
  const played = [];
  await ask([], /^Website : /);
  if (protocol === 'xboard') {
    await ask(['xboard', 'protover 2'], /^feature done=1$/);
    await ask(['st 0', 'go'], /^move /).then((line) => played.push(playEngineMove(game, line.slice(5))));
    while (played.length < plies && !game.isGameOver()) {
      const moves = game.moves({ verbose: true });
      const move = moves[random(moves.length)];
      game.move(move);
      played.push(uciOf(move));
      if (game.isGameOver()) break;
      const line = await ask(['usermove ' + uciOf(move)], /^move /);
      played.push(playEngineMove(game, line.slice(5)));
    }
  } else {
    await ask(['uci'], /^uciok$/);
    await ask(['isready'], /^readyok$/);
    // While the book answers ("info pv" and the move) both must answer
    // alike; the first search ends the game: its move must be legal.
    while (played.length < plies && !game.isGameOver()) {
      const lines = ['position startpos' + (played.length ? ' moves ' + played.join(' ') : ''), 'go'];
      const both = await answers(lines, /^bestmove /);
      const fromBook = both.every((a) => a.some((l) => l.startsWith('info pv ')));
      if (fromBook) requireSame(lines, both);
      const node = both[1];
      played.push(playEngineMove(game, node[node.length - 1].slice(9)));
      if (!fromBook) break;
    }
  }
  for (const e of engines) e.child.stdin.end('quit\n');
  const codes = await Promise.all(engines.map((e) => e.exit));
  if (codes.some((c) => c !== 0)) throw new Error(`exit statuses ${codes.join(', ')}`);
  const rests = engines.map((e) => e.lines.concat(e.buffer ? [e.buffer] : []).join('\n'));
  if (rests[0] !== rests[1]) throw new Error(`the last lines differ:\n--- linux\n${rests[0]}\n+++ node\n${rests[1]}`);
  console.log(`${protocol}: ${played.length} plies${game.isGameOver() ? ' (game over)' : ''}, ${exchanges} exchanges, ` +
    'the same answers from both programs, all engine moves legal');
}

main().catch((e) => {
  console.error(e.message);
  for (const x of engines) x.child.kill();
  process.exit(1);
});
