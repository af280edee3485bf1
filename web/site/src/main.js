// The page: wires the board, the rules, the engine client, the levels, the
// clocks, the record, the evaluation, PGN in and out and the kept game
// together. A person plays one side, the engine in its worker the other;
// chess.js decides what is legal and when the game is over.
import { moveSentence, positionInWords } from './announcer.js';
import { BoardView } from './board-view.js';
import { Clock, clockText, timeControlOf, timeControls } from './clock.js';
import { EngineClient } from './engine-client.js';
import { EvalView, scoreText } from './eval-view.js';
import { ThinkingView } from './game-record.js';
import { chooseMove, levels, seededRandom, topLevel } from './levels.js';
import { MoveInput } from './move-input.js';
import { keepOffline } from './offline.js';
import { copyText, downloadText, readImport } from './pgn-io.js';
import { PromotionPicker } from './promotion-picker.js';
import { RecordView } from './record-view.js';
import { Game } from './rules.js';
import { loadGame, saveGame } from './storage.js';

const $ = (id) => document.getElementById(id);
const other = { white: 'black', black: 'white' };

// The choices of level and time control, from their modules.
for (const l of levels) $('level').append(new Option(`${l.level}: ${l.text}`, String(l.level), false, l.level === topLevel));
for (const t of timeControls) $('time-control').append(new Option(t.text, t.id));

const game = new Game();
const engine = new EngineClient('tormalind-worker.js');
const picker = new PromotionPicker($('promotion'));
const thinking = new ThinkingView($('thinking-lines'));
const board = new BoardView($('board'), (from, to) => personMoved({ from, to }));
const record = new RecordView($('moves'), look);
const evaluation = new EvalView($('evaluation'), $('eval-graph'), look);
const clock = new Clock(showClocks, flagFell);
const moveInput = new MoveInput({ form: $('move-form'), input: $('move'), message: $('move-message') }, {
  position: () => {
    if (viewing !== null) return { refusal: 'You are looking back: press End or \u201cBack to the game\u201d to move.' };
    if (game.outcome()) return { refusal: 'The game is over: start a new game to play on.' };
    if (!engine.ready || game.turn() !== person) return { refusal: 'Wait for Tormalind\u2019s move.' };
    return { fen: game.fen() };
  },
  onMove: personMoved,
});

let person = 'white';
let viewing = null;      // the ply looked at, or null at the latest position
let scores = [];         // the engine's score after each ply, from White's side
let lastThinking = null; // the last line of the search that runs
let random = seededRandom(Date.now());
// The last move in words, for the status region.
let said = '';

// The level and the time control in the PGN's headers.
function optionHeaders() {
  const c = controlNow();
  game.setHeaders({ Level: String(levelNow()), TimeControl: c.minutes ? `${c.minutes * 60}+${c.increment}` : '-' });
}

function levelNow() { return Number($('level').value); }
function controlNow() { return timeControlOf($('time-control').value); }
function secondsPerMove() { return Number($('seconds').value); }

function headersFor(colour) {
  const names = colour === 'white' ? { White: 'You', Black: 'Tormalind' } : { White: 'Tormalind', Black: 'You' };
  return {
    Event: 'Casual game', Site: 'tormalind in the browser',
    Date: new Date().toISOString().slice(0, 10).replaceAll('-', '.'), ...names,
  };
}

// A new game from a position (the start position when none), with `moves`
// replayed. Returns false, changing nothing, when they cannot be played.
function startGame(colour, { startFen, moves = [], left, ending, kept } = {}) {
  const next = new Game();
  if (!next.reset(headersFor(colour), startFen)) return false;
  for (const m of moves) if (!next.play(m)) return false;
  if (ending && ['white', 'black', null].includes(ending.winner) && ['resignation', 'time'].includes(ending.reason)) {
    next.end(ending.winner, ending.reason);
  }
  picker.cancel();
  engine.cancel();
  said = '';
  moveInput.clear();
  Object.assign(game, next);
  person = colour;
  viewing = null;
  scores = kept?.scores?.length === moves.length ? kept.scores : new Array(moves.length).fill(undefined);
  game.setHeaders(headersFor(colour));
  optionHeaders();
  clock.set(controlNow(), left);
  useBook();
  board.orient(colour);
  thinking.clear();
  afterMove();
  return true;
}

// After every change of the game: the clocks, the engine's turn, the page.
function afterMove() {
  const outcome = game.outcome();
  if (outcome || !game.plies()) clock.stop();
  else clock.run(game.turn());
  if (!outcome && game.turn() !== person && !engine.searching) {
    lastThinking = null;
    const c = controlNow();
    const time = clock.enabled()
      ? { clock: { minutes: c.minutes, increment: c.increment, engineMs: clock.remaining(other[person]), personMs: clock.remaining(person) } }
      : { clock: null, seconds: secondsPerMove() };
    engine.think({ setUp: game.setUp(), moves: game.coordinateMoves(), level: levelNow(), time });
  }
  save();
  draw();
}

// Redraws everything from the game and the position looked at.
function draw() {
  const outcome = game.outcome();
  const latest = viewing === null;
  const personToMove = latest && !outcome && game.turn() === person && engine.ready;
  const at = game.positionAt(latest ? game.plies() : viewing);
  board.show({ ...at, mover: personToMove ? person : undefined, dests: game.dests() });
  const first = game.firstMove();
  record.show(game.history(), first.number, first.blackFirst, latest ? game.plies() : viewing);
  $('back').hidden = latest;
  $('pgn').textContent = game.pgn();
  evaluation.show(scores);
  // A fallen flag is final: taken back, the clock would have no time to run.
  $('take-back').disabled = !personMoves() || outcome?.reason === 'time';
  $('resign').disabled = !!outcome;
  if (outcome) status(`${said}${resultText(outcome)}`, 'over');
  else if (!engine.ready) status('Tormalind is starting\u2026', 'starting');
  else if (game.turn() === person) status(`${said}${game.inCheck() ? 'Your move: you are in check' : 'Your move'}`, 'person');
  else status(`${said}Tormalind is thinking\u2026`, 'engine');
  if (!latest) $('viewing').textContent = `Looking at the position after ${viewing} of ${game.plies()} moves; moves are made at the latest position.`;
  $('viewing').hidden = latest;
}

const reasons = {
  checkmate: 'checkmate', resignation: 'resignation', time: 'time', stalemate: 'stalemate',
  repetition: 'threefold repetition', 'fifty moves': 'the fifty-move rule', 'insufficient material': 'insufficient material',
};

function resultText(o) {
  if (!o.winner) return o.reason === 'time' ? 'Draw: time ran out, but the other side cannot mate' : `Draw by ${reasons[o.reason]}`;
  const who = o.winner === person ? 'You won' : 'Tormalind won';
  if (o.reason === 'resignation') return `${who}: ${o.winner === person ? 'Tormalind resigned' : 'you resigned'}`;
  if (o.reason === 'time') return `${who} on time: ${o.winner === person ? "Tormalind's" : 'your'} time ran out`;
  return `${who} by checkmate`;
}

function status(text, state) {
  $('status').textContent = text;
  $('status').dataset.state = state;
}

function message(text) { $('message').textContent = text; }

// The number of the person's moves in the game.
function personMoves() {
  const firstByPerson = (game.firstMove().blackFirst ? 'black' : 'white') === person;
  return Math.max(0, Math.ceil((game.plies() - (firstByPerson ? 0 : 1)) / 2));
}

function look(ply) {
  viewing = ply >= game.plies() ? null : ply;
  draw();
}

function personPlays(move) {
  const played = game.play(move);
  if (!played) return false;
  said = moveSentence('You', played);
  clock.moved(person);
  scores.push(undefined);
  thinking.clear();
  afterMove();
  return true;
}

// A move of the person's, from the board or the textbox; a pawn that
// reaches the last rank without its new piece named asks for it.
async function personMoved({ from, to, promotion }) {
  if (!promotion && game.isPromotion(from, to)) {
    promotion = await picker.choose(person, to, board.orientation());
    if (!promotion) { draw(); return; }
  }
  if (!personPlays({ from, to, promotion })) draw();
}

// The engine's move, or at low levels sometimes another (see levels.js).
engine.addEventListener('move', (e) => {
  if (game.outcome() || game.turn() === person) return;
  const legal = game.legalMoves();
  const engineColour = other[person];
  let played = game.play(e.detail.move);
  if (!played) {
    status(`Tormalind played a move that is not legal here: ${JSON.stringify(e.detail.move)}`, 'error');
    return;
  }
  const chosen = chooseMove(levelNow(), played.lan, legal, random, (a, b) => a === b);
  if (chosen !== played.lan) {
    game.chess.undo();
    played = game.play(chosen);
    lastThinking = null;
  }
  said = moveSentence('Tormalind', played);
  clock.moved(engineColour);
  scores.push(lastThinking ? whiteScore(lastThinking, engineColour, played.before) : undefined);
  afterMove();
});

// A line's score from White's side: {cp} or {mate} (moves; negative: Black mates).
function whiteScore(line, mover, fen) {
  const sign = mover === 'white' ? 1 : -1;
  if (Math.abs(line.score) < 100000) return { cp: sign * line.score };
  // A mate in N moves of the side that mates: 100000 + N when the engine
  // mates, -100000 - N when it is mated.
  if (Math.abs(line.score) < 200000) return { mate: sign * Math.sign(line.score) * (Math.abs(line.score) - 100000) };
  const { mateAfter } = game.line(line.pv, fen);
  const plies = mateAfter || Math.max(1, line.pv.length - 2);
  return { mate: sign * Math.sign(line.score) * Math.ceil(plies / 2) };
}

engine.addEventListener('thinking', (e) => {
  if (game.turn() === person) return;
  lastThinking = e.detail;
  const score = scoreText(whiteScore(e.detail, other[person], game.fen()));
  thinking.add(e.detail, score, game.line(e.detail.pv).texts);
});
engine.addEventListener('ready', () => draw());
engine.addEventListener('error', (e) => status(`The engine failed: ${e.detail.message}`, 'error'));

function flagFell(colour) {
  said = '';
  game.end(game.canMate(other[colour]) ? other[colour] : null, 'time');
  engine.cancel();
  afterMove();
}

function showClocks() {
  const on = clock.enabled();
  $('clocks').hidden = !on;
  $('seconds-choice').hidden = on;
  for (const colour of ['white', 'black']) {
    const el = $(`clock-${colour}`);
    el.textContent = clockText(clock.remaining(colour));
    el.dataset.running = String(clock.running === colour);
  }
}

function save() {
  saveGame({
    startFen: game.startFen, moves: game.coordinateMoves(), person, ending: game.ending, scores,
    level: levelNow(), control: controlNow().id, seconds: secondsPerMove(), book: $('book').checked,
    left: clock.times(),
  });
}

// The book is chosen when the engine starts, and it knows only games from the
// start position: the engine is started again when that choice changes.
function useBook() {
  const book = $('book').checked && !game.setUp();
  if (engine.worker && engine.book === book) return false;
  engine.start(book);
  return true;
}

function takeBack() {
  if (!personMoves() || game.outcome()?.reason === 'time') return;
  engine.cancel();
  do {
    game.undo();
    scores.pop();
  } while (game.plies() && game.turn() !== person);
  viewing = null;
  said = '';
  thinking.clear();
  afterMove();
}

function resign() {
  if (game.outcome()) return;
  said = '';
  game.end(other[person], 'resignation');
  engine.cancel();
  afterMove();
}

function importText() {
  const read = readImport($('import-text').value);
  if (read.error) { message(read.error); return; }
  const at = new Game().reset({}, read.startFen);
  for (const m of read.moves) at.play(m);
  if (!startGame(at.turn(), read)) { message('That game cannot be replayed'); return; }
  message(`Imported: you play ${person === 'white' ? 'White' : 'Black'}`);
}

$('new-white').addEventListener('click', () => { message(''); startGame('white'); });
$('new-black').addEventListener('click', () => { message(''); startGame('black'); });
$('flip').addEventListener('click', () => board.flip());
$('read-position').addEventListener('click', () => {
  status(positionInWords(game.board(), game.turn()), $('status').dataset.state);
});
$('take-back').addEventListener('click', takeBack);
$('resign').addEventListener('click', resign);
$('back').addEventListener('click', () => look(game.plies()));
$('import').addEventListener('click', importText);
$('copy-pgn').addEventListener('click', () => copyText(game.pgn()).then(
  () => message('The PGN is copied'), () => message('The browser did not allow the copy'),
));
$('download-pgn').addEventListener('click', () => {
  const h = game.headers();
  downloadText(game.pgn(), `tormalind-${(h.Date || 'game').replaceAll('.', '-')}.pgn`);
});
$('level').addEventListener('change', () => { optionHeaders(); save(); draw(); });
$('seconds').addEventListener('change', save);
$('time-control').addEventListener('change', () => {
  // A new time control starts both clocks afresh.
  clock.set(controlNow());
  optionHeaders();
  afterMove();
});
$('book').addEventListener('change', () => {
  // A new engine, the same game: if it was thinking, it thinks again.
  if (useBook()) afterMove();
});
addEventListener('pagehide', save);

// The kept game, or a fresh one.
const kept = loadGame();
if (kept) {
  if ($('level').querySelector(`option[value="${kept.level}"]`)) $('level').value = String(kept.level);
  if ($('time-control').querySelector(`option[value="${kept.control}"]`)) $('time-control').value = kept.control;
  if ($('seconds').querySelector(`option[value="${kept.seconds}"]`)) $('seconds').value = String(kept.seconds);
  $('book').checked = !!kept.book;
}
const left = kept?.left && Number.isFinite(kept.left.white) && Number.isFinite(kept.left.black) ? kept.left : undefined;
if (!kept || !['white', 'black'].includes(kept.person) ||
    !startGame(kept.person, { startFen: kept.startFen, moves: kept.moves, left, ending: kept.ending, kept })) {
  startGame('white');
}
keepOffline('service-worker.js');
