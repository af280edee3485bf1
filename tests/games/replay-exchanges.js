#!/usr/bin/env node
// Replays the command sequences that chess interfaces really send (one
// .exchange file each, recorded from the interfaces) against the engine,
// over a whole opening, and reads every answer the way that interface reads
// it: the answer must be a legal move of the interface's game, written in pure
// coordinates (e2e4, e1g1, e7e8q). chess.js keeps the interface's game.
//
//   replay-exchanges.js [--no-analysis] FOLDER|FILE... -- PROGRAM [ARGS...]
//
// --no-analysis passes over the analysis exchanges ("reads pv"), for the
// web programs, which read no line while they search.
//
// PROGRAM [ARGS...] is the engine command: build/tormalind, or
// "wine tormalind.exe", "node tormalind.js", "qemu-aarch64 -L ROOT tormalind".
// Each exchange starts a fresh engine process, as the interfaces do.
//
// An exchange file, one directive per line ('#' starts a comment line):
//   gui NAME              the interface and its version, for the report
//   engine white|black    the side the engine plays
//   reads move|square|bestmove|pv
//                         how the interface takes the engine's move:
//                         move: the first "move X" line (xboard interfaces);
//                         square: the first line that names a square, other
//                         than the echo "user has moved:" (Knights, which
//                         takes any such line as the move);
//                         bestmove: the "bestmove X" line (UCI);
//                         pv: the first move of the newest thinking line,
//                         after the engine has analysed for a while (an
//                         analysis pane: the engine must print no "move")
//   think MS              with "reads pv": how long the engine analyses
//                         each position (default 400)
//   during LINE           with "reads pv": sent halfway through, while the
//                         engine analyses
//   expect REGEX          with "reads pv": a line that the engine must print
//                         while it analyses each position
//   opening M M ...       the opponent's moves, pure coordinates; one that is
//                         not legal in the game as it went is replaced by the
//                         first legal move chess.js lists; the replay plays
//                         as many plies as the opening has (16 or more), or
//                         until the game is over
//   start LINE            sent once, when the engine has been started
//   first LINE            sent when the engine has the first move
//   reply LINE            sent after each opponent move, for the engine's
//                         answer; {move} is the opponent's move, {moves} the
//                         whole game so far (for UCI "position"), {fen} the
//                         position as a FEN (for "setboard")
//   end LINE              sent at the end (before the input is closed)
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { Chess } = require('chess.js');

const PURE = /^[a-h][1-8][a-h][1-8][qrbn]?$/;
const SQUARE = /[a-h][1-8]/;
// What no interface may see instead of a move.
const TROUBLE = /^(Illegal move|Error|resign|1-0|0-1|1\/2-1\/2)/;
const ANSWER_SECONDS = Number(process.env.REPLAY_ANSWER_SECONDS || 120);

function readExchange(file) {
  const x = { name: path.basename(file, '.exchange'), gui: '', engine: '', reads: '', opening: [],
              start: [], first: [], reply: [], end: [], think: 400, during: [], expect: [] };
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!raw.trim() || raw.startsWith('#')) continue;
    const space = raw.indexOf(' ');
    const key = space < 0 ? raw : raw.slice(0, space);
    const rest = space < 0 ? '' : raw.slice(space + 1);
    if (key === 'gui' || key === 'engine' || key === 'reads') x[key] = rest;
    else if (key === 'think') x.think = Number(rest);
    else if (key === 'expect') x.expect.push(new RegExp(rest));
    else if (key === 'opening') x.opening.push(...rest.split(/ +/).filter(Boolean));
    else if (['start', 'first', 'reply', 'end', 'during'].includes(key)) x[key].push(rest);
    else throw new Error(`${file}: unknown directive "${key}"`);
  }
  if (!['white', 'black'].includes(x.engine)) throw new Error(`${file}: engine must be white or black`);
  if (!['move', 'square', 'bestmove', 'pv'].includes(x.reads)) throw new Error(`${file}: reads must be move, square, bestmove or pv`);
  if (x.opening.length < 16) throw new Error(`${file}: an opening of at least 16 plies is needed`);
  if (x.engine === 'white' && !x.first.length) throw new Error(`${file}: the engine moves first: "first" lines needed`);
  if (!x.reply.length) throw new Error(`${file}: no "reply" lines`);
  return x;
}

// The engine's console as an interface sees it: lines, without CR LF.
class Console {
  constructor(command) {
    this.child = spawn(command[0], command.slice(1), { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = [];
    this.buffer = '';
    this.waiter = null;
    this.closed = false;
    this.child.stdout.on('data', (chunk) => {
      this.buffer += chunk.toString('latin1');
      let i;
      while ((i = this.buffer.indexOf('\n')) >= 0) {
        this.lines.push(this.buffer.slice(0, i).replace(/\r$/, ''));
        this.buffer = this.buffer.slice(i + 1);
      }
      this.wake();
    });
    this.child.on('close', () => { this.closed = true; this.wake(); });
    this.child.on('error', (e) => { this.error = e; this.closed = true; this.wake(); });
    this.child.stdin.on('error', () => {});
  }
  wake() { if (this.waiter) { const w = this.waiter; this.waiter = null; w(); } }
  send(line) { if (!this.closed) this.child.stdin.write(line + '\n'); }
  // The next line, or null when the engine has ended or is silent too long.
  async next() {
    const deadline = Date.now() + ANSWER_SECONDS * 1000;
    while (!this.lines.length) {
      if (this.closed) return null;
      const left = deadline - Date.now();
      if (left <= 0) return null;
      await new Promise((resolve) => { this.waiter = resolve; setTimeout(resolve, left); });
    }
    return this.lines.shift();
  }
  // The lines that have come, without waiting.
  takeAll() { const lines = this.lines; this.lines = []; return lines; }
  async finish() {
    this.child.stdin.end();
    if (!this.closed) await new Promise((resolve) => { this.child.on('close', resolve); setTimeout(resolve, 10000); });
    if (!this.closed) this.child.kill();
  }
}

// The engine's move as the interface takes it, or an Error naming what it
// took instead. seen collects the lines read, for the report.
async function engineMove(engine, reads, seen) {
  for (;;) {
    const line = await engine.next();
    if (line === null) throw new Error(engine.error ? `engine not started: ${engine.error.message}`
                                                    : 'no answer (the engine ended or fell silent)');
    seen.push(line);
    if (TROUBLE.test(line)) throw new Error(`the interface got "${line}" instead of a move`);
    if (reads === 'bestmove') {
      if (line.startsWith('bestmove ')) return line.split(' ')[1];
    } else if (reads === 'move') {
      if (line.startsWith('move ')) return line.slice(5);
    } else if (!line.startsWith('user has moved:') && SQUARE.test(line)) {
      if (!line.startsWith('move ')) throw new Error(`Knights takes "${line}" as the engine's move`);
      return line.slice(5);
    }
  }
}

// The first move of a thinking line in pure coordinates on the game, or
// undefined when the line is none: "info ... pv e2e4 ..." (UCI) or
// "DEPTH SCORE TIME NODES e2-e4 ..." (xboard, castling written O-O; in
// analysis mode the moves are pure coordinates, e2e4).
function thinkingMove(line, game) {
  let m = /^info .* pv (\S+)/.exec(line);
  if (!m) m = /^-?\d+ -?\d+ -?\d+ -?\d+ (\S+)/.exec(line);
  if (!m) return undefined;
  if (m[1] === 'O-O' || m[1] === 'O-O-O') {
    const probe = new Chess(game.fen());
    try { const mv = probe.move(m[1]); return mv.from + mv.to; } catch (e) { return m[1]; }
  }
  return m[1].replace(/[-x]/, '');
}

// As an analysis pane reads the engine: it lets it analyse, sends the
// "during" lines halfway, then takes the first move of the newest line.
async function analysedMove(engine, x, game, seen) {
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  await sleep(x.think / 2);
  for (const line of x.during) engine.send(line);
  await sleep(x.think / 2);
  let move;
  const lines = engine.takeAll();
  seen.push(...lines);
  for (const line of lines) {
    if (TROUBLE.test(line) || /^move /.test(line)) throw new Error(`the interface got "${line}" from an analysing engine`);
    const m = thinkingMove(line, game);
    if (m !== undefined) move = m;
  }
  for (const regex of x.expect)
    if (!lines.some((l) => regex.test(l))) throw new Error(`no line matched ${regex.source} while the engine analysed`);
  if (move === undefined) throw new Error('no thinking line while the engine analysed');
  return move;
}

function fill(line, last, played, game) {
  return line.replace('{move}', last).replace('{fen}', game.fen())
    .replace('{moves}', played.join(' ')).replace(/ moves $/, '');
}

async function replay(x, command) {
  const engine = new Console(command);
  const game = new Chess();
  const played = [];
  const seen = [];
  try {
    for (const line of x.start) engine.send(line);
    let last = null;
    for (let ply = 0; ply < x.opening.length && !game.isGameOver(); ply++) {
      const engineToMove = (ply % 2 === 0) === (x.engine === 'white');
      if (!engineToMove) {
        let move = null;
        try { move = game.move(x.opening[ply]); } catch (e) { move = null; }
        if (!move) move = game.move(game.moves({ verbose: true })[0]);
        last = move.from + move.to + (move.promotion || '');
        played.push(last);
        continue;
      }
      for (const line of last === null ? x.first : x.reply) engine.send(fill(line, last, played, game));
      seen.length = 0;
      const text = x.reads === 'pv' ? await analysedMove(engine, x, game, seen) : await engineMove(engine, x.reads, seen);
      if (!PURE.test(text)) throw new Error(`"${text}" is not a move in pure coordinates`);
      let move = null;
      try { move = game.move({ from: text.slice(0, 2), to: text.slice(2, 4), promotion: text[4] }); } catch (e) { move = null; }
      if (!move) throw new Error(`"${text}" is not legal in ${game.fen()}`);
      played.push(text);
    }
    for (const line of x.end) engine.send(line);
    // An analysing engine's choice depends on how deep it got in the time
    // given, so a game may end in a mate before the opening runs out.
    if (played.length < 16 && !game.isGameOver()) throw new Error(`only ${played.length} plies`);
    return { ok: true, text: `${played.length} plies: ${played.join(' ')}` };
  } catch (e) {
    return { ok: false, text: `${e.message}\n    after: ${played.join(' ')}\n    lines read: ${seen.slice(-8).join(' | ')}` };
  } finally {
    await engine.finish();
  }
}

async function main() {
  let args = process.argv.slice(2);
  const noAnalysis = args[0] === '--no-analysis';
  if (noAnalysis) args = args.slice(1);
  const dash = args.indexOf('--');
  if (dash < 1 || dash === args.length - 1) {
    console.error('usage: replay-exchanges.js FOLDER|FILE... -- PROGRAM [ARGS...]');
    process.exit(2);
  }
  const files = [];
  for (const a of args.slice(0, dash)) {
    if (fs.statSync(a).isDirectory())
      files.push(...fs.readdirSync(a).filter((f) => f.endsWith('.exchange')).sort().map((f) => path.join(a, f)));
    else files.push(a);
  }
  if (!files.length) { console.error('no .exchange files'); process.exit(2); }
  const command = args.slice(dash + 1);
  let failed = 0;
  for (const file of files) {
    const x = readExchange(file);
    if (noAnalysis && x.reads === 'pv') {
      console.log(`skipped ${x.name} (${x.gui}): an analysis exchange`);
      continue;
    }
    const r = await replay(x, command);
    if (!r.ok) failed++;
    console.log(`${r.ok ? 'ok' : 'FAIL'} ${x.name} (${x.gui}, engine ${x.engine}): ${r.text}`);
  }
  console.log(`${files.length} exchanges, ${failed} failed (${command.join(' ')})`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
