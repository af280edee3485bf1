#!/usr/bin/env node
// One engine process through a long session, as an interface would drive it
// over many games, with every engine move checked by chess.js.
//
//   long-session.js ENGINE xboard|uci PLIES SEED OUTPUT [ENGINE-ARGS...]
//
// Games follow one another in the same process until PLIES plies have been
// played. Each game starts from the start position ("new", or "position
// startpos") or from a set-up position ("setboard", or "position fen": one of
// a few fixed positions or a position reached in the game before). The
// engine plays White, Black or both sides; the other side plays seeded random
// legal moves. A game ends when chess.js calls it over or after a drawn
// number of plies.
//
// xboard mode: moves by "usermove" (answered at once unless in force mode)
// and "go"; the clock is "st 0" or "level 40 0 0"
// with "time" and "otim" before the engine's moves, so that every search
// stops after its minimum depth. The book is switched on through a short
// visit to UCI mode ("uci", "setoption ... true", "xboard") and off by the
// same visit with "false", between games or before an engine move.
// UCI mode: before every "go" the whole game so far as one growing
// "position startpos moves ..." (or "position fen ... moves ...") line; the
// book option is switched on and off between games and within them.
//
// Checks: every engine move is legal in the game's position; the engine
// never refuses a move (no "Illegal move", no board error text); it ends with
// status 0 after "quit"; its resident memory at the end is within the bounds
// below. Everything the engine printed is written to OUTPUT, for comparing
// the 64-bit and the 32-bit program.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');

if (!fs.existsSync(path.join(__dirname, 'node_modules', 'chess.js'))) {
  console.log(`chess.js is not installed: run "npm ci" in ${__dirname}`);
  // Under CI a missing library is a failure; elsewhere the test is skipped.
  process.exit(process.env.CI ? 1 : 77);
}
const { Chess } = require('chess.js');
const { makeRandom } = require('../../tools/bookgen/random');

const [engine, protocol, pliesText, seedText, outputPath, ...engineArgs] = process.argv.slice(2);
const plies = Number(pliesText);
const seed = Number(seedText) >>> 0;
if (!engine || !['xboard', 'uci'].includes(protocol) || !(plies > 0) || !seed || !outputPath) {
  console.error('usage: long-session.js ENGINE xboard|uci PLIES SEED OUTPUT [ENGINE-ARGS...]');
  process.exit(2);
}

// Resident memory, read from /proc once the first games have run (search,
// generator and book in use) and again after the session. Two bounds:
// - the anonymous part (heap and stack: the engine's own data) grows by at
//   most ANON_GROWTH_BOUND_KB. Nothing the engine keeps grows with the
//   session but the histories of one byte a move of the game board and, while
//   the book follows the game, of the book's board, and both are replaced
//   with every new position; what grows beyond that is the heap's slack, as
//   move lists, board histories and position lines of every length come and
//   go (the live blocks stay the same);
// - the whole of it stays below RSS_BOUND_KB: the file-backed rest is the
//   program's code and tables, the book's lines among them, read in as they
//   are first used, and cannot pass the size of the program and its
//   libraries.
const WARM_PLIES = 200;
const ANON_GROWTH_BOUND_KB = 128;
const RSS_BOUND_KB = 8192;

// The same session on every run: a whole number from 0 up to n - 1.
const draw = makeRandom(seed);
function random(n) { return Math.floor(draw() * n); }

// Positions for "setboard" and "position fen": castling on both wings with
// checks and pins about, an endgame with en passant chances, promotions on
// both sides (Black to move), an en passant capture open at once, and a bare
// pawn ending.
const POSITIONS = [
  'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1',
  '8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1',
  'r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1',
  'rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8',
  '4k3/1P6/8/8/8/8/6p1/4K3 b - - 0 1',
  'rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3',
  '8/8/8/4k3/8/8/4P3/4K3 w - - 0 1',
];

// Environment: LONG_SESSION_CLOCK, a library for the engine's LD_PRELOAD
// (fast_clock.cpp); LONG_SESSION_MEMORY=unbounded, no memory bounds (for an
// engine run under valgrind).
const env = { ...process.env };
if (process.env.LONG_SESSION_CLOCK) env.LD_PRELOAD = process.env.LONG_SESSION_CLOCK;
const child = spawn(engine, engineArgs, { stdio: ['pipe', 'pipe', 'inherit'], env });
const output = fs.createWriteStream(outputPath);
let buffer = '';
const waiting = [];
const lines = [];
let fault = null;
child.stdout.on('data', (chunk) => {
  const text = chunk.toString();
  output.write(text);
  buffer += text;
  let i;
  while ((i = buffer.indexOf('\n')) >= 0) {
    const line = buffer.slice(0, i);
    buffer = buffer.slice(i + 1);
    // The board's error texts come without a line end, so they can stand
    // before another line's text.
    if (/^Illegal move|ERROR : Unknown value|Erreur promotionpiece|^usermove:/.test(line) && !fault) {
      fault = `the engine refused a move: "${line}"`;
      for (const w of waiting.splice(0)) w.reject(new Error(fault));
    }
    lines.push(line);
  }
  pump();
});
const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(signal ? signal : code)));
exited.then(() => { for (const w of waiting.splice(0)) w.reject(new Error('the engine ended early')); });

function pump() {
  while (waiting.length && lines.length) {
    const line = lines.shift();
    if (waiting[0].test(line)) waiting.shift().resolve(line);
  }
}
function expectLine(regex) {
  if (fault) return Promise.reject(new Error(fault));
  return new Promise((resolve, reject) => {
    waiting.push({ test: (l) => regex.test(l), resolve, reject });
    pump();
  });
}
function send(text) { child.stdin.write(text + '\n'); }

// The engine's move, pure coordinates in both protocols: e2e4, e1g1, e7e8q.
function toChessJsMove(text) {
  const m = /^([a-h][1-8])([a-h][1-8])([nbrq]?)$/.exec(text);
  if (!m) return null;
  return { from: m[1], to: m[2], promotion: m[3] || undefined };
}
function uciOf(move) { return move.from + move.to + (move.promotion || ''); }

function memory() {
  const status = fs.readFileSync(`/proc/${child.pid}/status`, 'utf8');
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(status)[1]);
  return { rss: field('VmRSS'), peak: field('VmHWM'), anon: field('RssAnon'), file: field('RssFile') };
}

const stats = { plies: 0, games: 0, engineMoves: 0, bookMoves: 0, setups: 0, bookSwitches: 0 };
let bookOn = engineArgs.includes('-book');
let forceMode = false;  // xboard: what the engine's force mode is now
let previousFen = null;

function checkEngineMove(game, text, where) {
  const wanted = toChessJsMove(text);
  let move = null;
  try { move = wanted && game.move(wanted); } catch (e) { move = null; }
  if (!move) throw new Error(`the engine played "${text}" (${where}), not a legal move in ${game.fen()}`);
  stats.engineMoves++;
  return move;
}

// The engine's move. A move that came without any search report ("Analysed:"
// closes every iteration) was the book's.
async function engineReply(regex) {
  let searched = false;
  for (;;) {
    const line = await expectLine(new RegExp(`${regex.source}|^Analysed:|^Searching during `));
    if (line.startsWith('Analysed:')) { searched = true; continue; }
    if (line.startsWith('Searching during ')) {
      if (line !== 'Searching during 0 seconds.') throw new Error(`a timed search: "${line}"`);
      continue;
    }
    if (!searched) stats.bookMoves++;
    return line.replace(regex, '');
  }
}

// xboard: the book on or off by a visit to UCI mode.
async function xboardSetBook(on) {
  send('uci');
  await expectLine(/^uciok$/);
  send(`setoption name useInternalOpeningBook value ${on ? 'true' : 'false'}`);
  send('xboard');
  await expectLine(/^feature done=0$/);
  forceMode = false;
  bookOn = on;
  stats.bookSwitches++;
}

async function playXboardGame(limit) {
  let game;
  // Half the games from "new"; the book, which only follows a game from the
  // start position, is switched at the start of one in three of those.
  const start = random(4);
  if (start < 2 || !previousFen) {
    send('new');
    game = new Chess();
    if (random(3) === 0) await xboardSetBook(!bookOn);
  } else {
    const fen = start === 2 ? previousFen : POSITIONS[random(POSITIONS.length)];
    send(`setboard ${fen}`);
    game = new Chess(fen);
    stats.setups++;
  }
  const roles = ['w', 'b', 'both'];
  const role = roles[random(roles.length)];
  const level = random(2) === 0;
  send(level ? 'level 40 0 0' : 'st 0');

  let pending = false;  // an answer to the last usermove is on its way
  let ply = 0;
  while (ply < limit && !game.isGameOver()) {
    const engineTurn = role === 'both' || game.turn() === role;
    if (engineTurn) {
      let where = 'answering usermove';
      if (!pending) {
        if (level) { send('time 30'); send('otim 30'); }
        // Now and then the book goes off in the middle of a game, before
        // the engine's move. ("analyze" switches it off too, but analysis
        // never moves, and what it prints before "exit" depends on the
        // moment "exit" is read: the live transcripts test it.)
        if (bookOn && random(12) === 0) {
          await xboardSetBook(false);
          send('go');
          where = 'after the book went off';
        } else {
          send('go');
          forceMode = false;
          where = 'after go';
        }
      }
      pending = false;
      checkEngineMove(game, await engineReply(/^move /), where);
    } else {
      const moves = game.moves({ verbose: true });
      const move = moves[random(moves.length)];
      game.move(move);
      const answered = !game.isGameOver() && ply + 1 < limit && (role === 'both' || game.turn() === role);
      if (answered && !forceMode) {
        if (level) { send('time 30'); send('otim 30'); }
        pending = true;
      } else if (!answered && !forceMode) {
        send('force');
        forceMode = true;
      }
      send(`usermove ${uciOf(move)}`);
    }
    ply++;
  }
  previousFen = game.fen();
  return ply;
}

async function playUciGame(limit) {
  let game;
  let command;
  const start = random(3);
  if (start === 0) {
    command = 'position startpos';
    game = new Chess();
  } else {
    const fen = start === 1 && previousFen ? previousFen : POSITIONS[random(POSITIONS.length)];
    command = `position fen ${fen}`;
    game = new Chess(fen);
    stats.setups++;
  }
  const roles = ['w', 'b', 'both'];
  const role = roles[random(roles.length)];
  if (random(4) === 0) send('ucinewgame');  // not a command of this engine: ignored
  const played = [];
  let ply = 0;
  while (ply < limit && !game.isGameOver()) {
    const engineTurn = role === 'both' || game.turn() === role;
    if (engineTurn) {
      if (random(16) === 0) {
        bookOn = !bookOn;
        send(`setoption name useInternalOpeningBook value ${bookOn ? 'true' : 'false'}`);
        stats.bookSwitches++;
      }
      send(command + (played.length ? ' moves ' + played.join(' ') : ''));
      if (random(8) === 0) { send('isready'); await expectLine(/^readyok$/); }
      send(random(4) === 0 ? 'go wtime 1000 btime 1000' : 'go');
      played.push(uciOf(checkEngineMove(game, await engineReply(/^bestmove /), 'after go')));
    } else {
      const moves = game.moves({ verbose: true });
      const move = moves[random(moves.length)];
      game.move(move);
      played.push(uciOf(move));
    }
    ply++;
  }
  previousFen = game.fen();
  return ply;
}

async function main() {
  if (protocol === 'xboard') {
    send('xboard');
    send('protover 2');
    await expectLine(/^feature done=1$/);
  } else {
    send('uci');
    await expectLine(/^uciok$/);
  }
  let warm = null;
  while (stats.plies < plies) {
    const limit = Math.min(plies - stats.plies, 40 + random(260));
    stats.plies += protocol === 'xboard' ? await playXboardGame(limit) : await playUciGame(limit);
    stats.games++;
    if (fault) throw new Error(fault);
    if (!warm && stats.plies >= WARM_PLIES) warm = { plies: stats.plies, ...memory() };
    if (process.env.LONG_SESSION_TRACE) console.log(`after ${stats.plies} plies, book ${bookOn}: ${JSON.stringify(memory())}`);
  }
  // Everything sent has been answered: the engine is waiting for input.
  if (protocol === 'uci') { send('isready'); await expectLine(/^readyok$/); }
  const end = memory();
  send('quit');
  const code = await exited;
  await new Promise((resolve) => output.end(resolve));
  if (fault) throw new Error(fault);
  if (code !== 0) throw new Error(`the engine ended with ${code}`);

  if (!warm) warm = { plies: 0, ...end };
  const growth = end.anon - warm.anon;
  const perPly = (growth * 1024) / (stats.plies - warm.plies);
  console.log(`${protocol}: ${stats.plies} plies in ${stats.games} games (${stats.setups} from set-up positions), ` +
    `${stats.engineMoves} engine moves all legal (${stats.bookMoves} from the book), ` +
    `the book switched ${stats.bookSwitches} times`);
  // Under valgrind the process's memory is the tool's, not the engine's.
  if (process.env.LONG_SESSION_MEMORY === 'unbounded') return;
  console.log(`resident memory after ${warm.plies} plies: ${warm.rss} kB (${warm.anon} kB anonymous); ` +
    `after ${stats.plies}: ${end.rss} kB (${end.anon} kB anonymous), peak ${end.peak} kB; ` +
    `anonymous growth ${growth} kB, ${perPly.toFixed(1)} bytes a ply ` +
    `(bounds: ${ANON_GROWTH_BOUND_KB} kB growth, ${RSS_BOUND_KB} kB in all)`);
  if (growth > ANON_GROWTH_BOUND_KB) throw new Error(`anonymous memory grew by ${growth} kB, more than ${ANON_GROWTH_BOUND_KB} kB`);
  if (end.peak > RSS_BOUND_KB) throw new Error(`resident memory reached ${end.peak} kB, more than ${RSS_BOUND_KB} kB`);
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  child.kill();
  process.exit(1);
});
