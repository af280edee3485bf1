// The engine as a judge of positions, apart from the one that plays: its
// own workers, started only when first asked, search each position given
// to a fixed depth and report the score and the best move there. The game
// on the page goes on meanwhile; its engine is never touched.
import { EngineClient } from './engine-client.js';

// The depth of every judged position. At 6 plies a 40-move game takes
// about 8 seconds with two workers on two cores (15 s with one): deep
// enough to see a piece or a mate thrown away, quick enough to wait for.
export const judgeDepth = 6;
// The time given besides: a deeper search is begun only in its first
// eighth, so a position whose shallow searches run long stops early.
const judgeSeconds = 10;

export class Analyst {
  // workerUrl: the engine's worker script; workers: how many search at
  // once; readScore(line, mover, fen): a thinking line's score from White's
  // side ({cp} or {mate}), as the page reads it.
  constructor(workerUrl, workers, readScore) {
    this.workerUrl = workerUrl;
    this.size = workers;
    this.readScore = readScore;
    this.engines = [];
    this.onResult = null;
    this.onError = null;
  }

  // Searches the positions of `jobs`, each {setUp, moves, fen, mover, key}
  // (the game's first position, the moves that lead to this one in
  // coordinate text, its FEN and the side to move), and calls
  // onResult(key, {score, move}) for each as it is done, in any order
  // (score: undefined when the engine gave no line; move: as the engine
  // client reads it). A run that is going on is abandoned first. The jobs
  // are dealt to the workers in turn before they start, so that each
  // worker searches the same positions in the same order every time, and
  // its hash table holds the same: the same game gets the same judgement.
  run(jobs, onResult, onError) {
    this.stop();
    this.onResult = onResult;
    this.onError = onError;
    const count = Math.min(this.size, jobs.length);
    for (let i = 0; i < count; i++) this.engines.push(this.#engine(jobs.filter((_, j) => j % count === i)));
    for (const e of this.engines) this.#next(e);
  }

  get running() { return this.engines.some((e) => e.job || e.queue.length); }

  // Abandons what is queued and what is being searched; the workers go too.
  stop() {
    for (const e of this.engines) e.client.stop();
    this.engines = [];
  }

  #engine(queue) {
    const client = new EngineClient(this.workerUrl);
    const e = { client, queue, job: null, last: null };
    client.addEventListener('thinking', (ev) => { e.last = ev.detail; });
    client.addEventListener('move', (ev) => {
      const job = e.job;
      e.job = null;
      if (!job) return;
      const score = e.last ? this.readScore(e.last, job.mover, job.fen) : undefined;
      this.onResult?.(job.key, { score, move: ev.detail.move });
      this.#next(e);
    });
    client.addEventListener('error', (ev) => {
      const fail = this.onError;
      this.stop();
      fail?.(ev.detail.message);
    });
    client.start(false);
    return e;
  }

  #next(e) {
    if (!this.engines.includes(e)) return; // stopped meanwhile
    const job = e.queue.shift();
    if (!job) {
      // All done: the workers are let go, with their memory.
      if (!this.running) this.stop();
      return;
    }
    e.job = job;
    e.last = null;
    e.client.think({ setUp: job.setUp, moves: job.moves, depth: judgeDepth, time: { clock: null, seconds: judgeSeconds } });
  }
}
