// The one piece of the page that speaks to the engine. It runs the engine in
// a Web Worker, talks the xboard protocol to it and turns the lines it prints
// into events; nothing else on the page reads the engine's output. Its line
// reading and the commands of a search are exported for the level ladder,
// which runs the Node program instead of the worker.
//
// Events (EventTarget, detail in brackets):
//   'ready'    {}                                      the engine has started and answered
//   'thinking' {depth, score, centiseconds, nodes, pv}  a new best line of the search
//   'move'     {move}                                  the engine's move
//   'error'    {message}                               the worker failed
// A move is {from, to, promotion} for an ordinary move (promotion: one of
// 'q', 'r', 'b', 'n', or undefined), or {castle: 'O-O' | 'O-O-O'}.
import { levelCommands, timeCommands } from './levels.js';

// The engine's move line is pure coordinates (e2e4, e1g1, e7e8q); its
// thinking lines write moves with a separator (e2-e4, e4xd5, e7-e8q, O-O).
// Both forms are read.
const moveText = /^([a-h][1-8])[-x]?([a-h][1-8])([qrbn]?)$/;
// A new best line in xboard mode: depth, score, centiseconds, nodes, then
// the principal variation, every move followed by a blank.
const thinkingLine = /^(\d+) (-?\d+) (\d+) (\d+) (.*)$/;

export function readMove(text) {
  if (text === 'O-O' || text === 'O-O-O') return { castle: text };
  const m = moveText.exec(text);
  if (!m) return null;
  return { from: m[1], to: m[2], promotion: m[3] || undefined };
}

// What a line of the engine's output says: {move}, {thinking}, {unreadable} or null.
export function readLine(line) {
  if (line.startsWith('move ')) {
    const move = readMove(line.slice(5).trim());
    return move ? { move } : { unreadable: line };
  }
  const t = thinkingLine.exec(line);
  if (!t) return null;
  const pv = t[5].trim().split(/ +/).filter(Boolean).map(readMove);
  if (!pv.every(Boolean)) return null;
  return { thinking: { depth: Number(t[1]), score: Number(t[2]), centiseconds: Number(t[3]), nodes: Number(t[4]), pv } };
}

// The commands that have the engine search for its move in the game that
// began at the start position (or at the FEN setUp) and went on with `moves`
// (coordinate text: e2e4, e7e8q, e1g1), at a level and a time (see
// levels.js: timeCommands), or to a fixed `depth` instead of the level's
// ("sd"). The whole game is given every time, so the book follows it and a
// restarted engine needs nothing else.
export function searchCommands({ setUp, moves, level, depth, time }) {
  const position = setUp ? [`setboard ${setUp}`] : [];
  const clock = timeCommands(time);
  // The clock's "time" and "otim" come last, just before "go", as xboard sends them.
  const fixed = time.clock ? clock.slice(0, 1) : clock;
  const last = time.clock ? clock.slice(1) : [];
  return ['new', 'force', ...position, ...(depth ? [`sd ${depth}`] : levelCommands(level)), ...fixed,
    ...moves.map((m) => `usermove ${m}`), ...last, 'go'];
}

export class EngineClient extends EventTarget {
  // workerUrl: the engine's worker script (tormalind-worker.js).
  constructor(workerUrl) {
    super();
    this.workerUrl = workerUrl;
    this.worker = null;
    this.book = false;
    this.searching = false;
    this.ready = false;
  }

  // Starts (or restarts) the engine, with its opening book on or off. A
  // search that is running is abandoned: its move never arrives.
  start(book) {
    this.stop();
    this.book = book;
    const url = new URL(this.workerUrl, document.baseURI);
    if (book) url.search = '?book';
    // Lines of a worker already let go of are not this engine's.
    const worker = new Worker(url);
    worker.onmessage = (e) => { if (worker === this.worker) this.#line(String(e.data)); };
    worker.onerror = (e) => {
      e.preventDefault();
      if (worker !== this.worker) return;
      this.searching = false;
      this.#emit('error', { message: e.message || 'the engine stopped working' });
    };
    this.worker = worker;
    this.#send(['xboard', 'protover 2']);
  }

  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.searching = false;
    this.ready = false;
  }

  // Asks for the engine's move (see searchCommands). A search that is
  // running is abandoned first. The book knows only games from the start
  // position: give a set-up position to an engine started without it.
  think(game) {
    if (this.searching || !this.worker) this.start(this.book);
    this.searching = true;
    this.#send(searchCommands(game));
  }

  // Forgets a search that is running (a new game, a take back, a fallen flag).
  cancel() {
    if (this.searching) this.start(this.book);
  }

  #send(lines) {
    this.worker.postMessage(lines.join('\n'));
  }

  #line(line) {
    if (!this.ready && line === 'feature done=1') {
      this.ready = true;
      this.#emit('ready', {});
      return;
    }
    if (!this.searching) return;
    const read = readLine(line);
    if (!read) return;
    if (read.thinking) { this.#emit('thinking', read.thinking); return; }
    this.searching = false;
    if (read.move) this.#emit('move', { move: read.move });
    else this.#emit('error', { message: `unreadable engine move "${read.unreadable}"` });
  }

  #emit(type, detail) {
    this.dispatchEvent(new CustomEvent(type, { detail }));
  }
}
