'use strict';
// Completing a line by play: Debian's stockfish chooses each further move by
// a fixed-depth search on one thread with a fixed hash size, starting each
// line from a cleared hash, so the same moves come out on every run.

const { spawn } = require('child_process');

const DEPTH = 16;

class Engine {
  constructor(program) {
    this.proc = spawn(program, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.buffer = '';
    this.waiting = null;
    this.proc.stdout.on('data', (d) => {
      this.buffer += d.toString();
      this.check();
    });
    this.proc.on('error', (e) => {
      throw new Error(`cannot run ${program}: ${e.message}`);
    });
  }
  check() {
    if (!this.waiting) return;
    const lines = this.buffer.split('\n');
    const i = lines.findIndex((l) => this.waiting.test(l));
    if (i < 0) return;
    const line = lines[i];
    this.buffer = lines.slice(i + 1).join('\n');
    const done = this.resolve;
    this.waiting = null;
    done(line);
  }
  send(text) {
    this.proc.stdin.write(text + '\n');
  }
  until(pattern) {
    return new Promise((resolve) => {
      this.waiting = pattern;
      this.resolve = resolve;
      this.check();
    });
  }
  async start() {
    this.send('uci');
    await this.until(/^uciok/);
    this.send('setoption name Threads value 1');
    this.send('setoption name Hash value 16');
    this.send('isready');
    await this.until(/^readyok/);
  }
  // Coordinate moves (e2e4, ...) from the start position; returns the move
  // chosen next.
  async bestMove(moves) {
    this.send('position startpos' + (moves.length ? ' moves ' + moves.join(' ') : ''));
    this.send(`go depth ${DEPTH}`);
    const line = await this.until(/^bestmove /);
    return line.split(' ')[1].trim();
  }
  async newGame() {
    this.send('ucinewgame');
    this.send('isready');
    await this.until(/^readyok/);
  }
  quit() {
    this.send('quit');
    this.proc.stdin.end();
  }
}

// Plays on from the SAN moves until the line holds `plies` moves; returns
// the SAN moves of the whole line.
async function complete(program, sans, plies) {
  const { Chess } = require('chess.js');
  const chess = new Chess();
  const coords = [];
  for (const san of sans) {
    const m = chess.move(san);
    coords.push(m.from + m.to + (m.promotion || ''));
  }
  const engine = new Engine(program);
  await engine.start();
  await engine.newGame();
  const out = sans.slice();
  while (out.length < plies) {
    const uci = await engine.bestMove(coords);
    const m = chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    coords.push(uci);
    out.push(m.san.replace('#', '+'));
  }
  engine.quit();
  return out;
}

module.exports = { complete, DEPTH };
