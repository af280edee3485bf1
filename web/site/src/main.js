// The page: wires the board, the rules, the engine client, the levels, the
// clocks, the record, the evaluation, PGN in and out and the kept game
// together. A person plays one side, the engine in its worker the other;
// chess.js decides what is legal and when the game is over.
import { moveInWords, moveNumberOf, moveSentence, plyLabel, positionInWords } from './announcer.js';
import { ask } from './ask.js';
import { BoardView } from './board-view.js';
import { Clock, clockText, timeControls } from './clock.js';
import { EngineClient } from './engine-client.js';
import { EvalView, scoreText } from './eval-view.js';
import { GameOptions } from './game-options.js';
import { ThinkingView } from './game-record.js';
import { chooseMove, levels, seededRandom, topLevel } from './levels.js';
import { MaterialView } from './material.js';
import { MoveInput } from './move-input.js';
import { keepOffline } from './offline.js';
import { OpeningView } from './opening.js';
import { copyText, downloadText, readImport } from './pgn-io.js';
import { PositionEditor } from './position-editor.js';
import { PromotionPicker } from './promotion-picker.js';
import { RecordView } from './record-view.js';
import { Review } from './review.js';
import { ReplyPace } from './reply-pace.js';
import { Game } from './rules.js';
import { gameLink, readGameLink } from './share.js';
import { Sounds } from './sounds.js';
import { claimGame, saveGame } from './storage.js';

const $ = (id) => document.getElementById(id);
const other = { white: 'black', black: 'white' };

// The choices of level and time control, from their modules.
for (const l of levels) $('level').append(new Option(`${l.level}: ${l.text}`, String(l.level), false, l.level === topLevel));
for (const t of timeControls) $('time-control').append(new Option(t.text, t.id));

const game = new Game();
const engine = new EngineClient('tormalind-worker.js');
const picker = new PromotionPicker($('promotion'));
const thinking = new ThinkingView($('thinking-lines'));
const board = new BoardView($('board'), (from, to) => personMoved({ from, to }), (from, to) => {
  $('premove-note').textContent = from ? `Premove ${from} to ${to}: played when your turn comes; a click elsewhere cancels it.` : '';
});
const record = new RecordView($('moves'), look);
const evaluation = new EvalView($('evaluation'), $('eval-graph'), look);
const clock = new Clock(showClocks, flagFell);
const options = new GameOptions({ level: $('level'), control: $('time-control'), seconds: $('seconds') });
const pace = new ReplyPace();
const sounds = new Sounds($('sounds'));
const material = new MaterialView($('material-lines'));
// The PGN names the game's opening; an imported game's own names stay
// where the table names none.
const opening = new OpeningView($('opening'), (o) => {
  if (o || !game.plies()) game.setHeaders({ ECO: o?.eco, Opening: o?.name });
  $('pgn').textContent = review.pgn();
});
const editor = new PositionEditor($('editor'), {
  onPlay: (fen) => {
    if (!fromPosition(fen)) return false;
    $('set-up').focus({ preventScroll: true });
    return true;
  },
  onClose: () => { editing(false); $('set-up').focus({ preventScroll: true }); },
});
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
// The colour drawn for a new game, said until the person's first move.
let colourNote = '';
// The review after the game and the hint during it (see review.js).
const review = new Review({
  start: $('review-start'), running: $('review-running'), progress: $('review-progress'), stop: $('review-stop'),
  next: $('next-mistake'), accuracy: $('accuracy'), white: $('accuracy-white'), black: $('accuracy-black'),
  whiteText: $('accuracy-white-text'), blackText: $('accuracy-black-text'), hint: $('hint'), advice: $('advice'),
  moves: $('moves'), graph: $('eval-graph'),
}, {
  game, board, workerUrl: 'tormalind-worker.js', person: () => person, shown: () => shownPly(), look,
  readScore: whiteScore, setScore: (ply, score) => { if (ply <= scores.length) scores[ply - 1] = score; },
  redraw: () => draw(), canHint: () => viewing === null && !game.outcome() && game.turn() === person && engine.ready,
  keep: () => save(),
});

// The level and the time control in the PGN's headers.
function optionHeaders() {
  const c = controlNow();
  game.setHeaders({ Level: String(levelNow()), TimeControl: c.minutes ? `${c.minutes * 60}+${c.increment}` : '-' });
}

function levelNow() { return options.playing.level; }
function controlNow() { return options.playing.control; }
function secondsPerMove() { return options.playing.seconds; }

function headersFor(colour) {
  const names = colour === 'white' ? { White: 'You', Black: 'Tormalind' } : { White: 'Tormalind', Black: 'You' };
  return {
    Event: 'Casual game', Site: 'tormalind in the browser',
    Date: new Date().toISOString().slice(0, 10).replaceAll('-', '.'), ...names,
  };
}

// A new game from a position (the start position when none), with `moves`
// replayed. Returns false, changing nothing, when they cannot be played.
// headers, notes and result: an imported game's own (without players, it is
// the person's and the engine's; a result that its moves do not reach ends
// it); playing: the options a kept game was played with.
function startGame(colour, { startFen, moves = [], left, ending, kept, headers, notes, result, playing } = {}) {
  const next = new Game();
  if (!next.reset(headers?.White || headers?.Black ? headers : { ...headersFor(colour), ...headers }, startFen)) return false;
  for (const m of moves) if (!next.play(m)) return false;
  if (ending && ['white', 'black', null].includes(ending.winner) && ['resignation', 'time', 'result'].includes(ending.reason)) {
    next.end(ending.winner, ending.reason);
  }
  if (result && !next.outcome() && Game.winnerOf(result) !== undefined) next.end(Game.winnerOf(result), 'result');
  if (Array.isArray(notes)) next.notes = notes.slice(0, moves.length + 1);
  picker.cancel();
  engine.cancel();
  pace.cancel();
  board.cancelPremove();
  editing(false);
  said = '';
  colourNote = '';
  moveInput.clear();
  Object.assign(game, next);
  person = colour;
  viewing = null;
  scores = kept?.scores?.length === moves.length ? kept.scores : new Array(moves.length).fill(undefined);
  options.begin(playing);
  if (ownGame()) optionHeaders();
  clock.set(controlNow(), left);
  useBook();
  board.orient(colour);
  thinking.clear();
  review.forget();
  afterMove();
  return true;
}

// After every change of the game: the clocks, the engine's turn, the page.
function afterMove() {
  const outcome = game.outcome();
  if (outcome || !game.plies()) clock.stop();
  else clock.run(game.turn());
  if (!outcome && game.turn() !== person && !engine.searching && !pace.pending()) {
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
  const ply = shownPly();
  const at = game.positionAt(ply);
  // On the engine's turn the person's pieces stay movable, for a premove.
  board.show({ ...at, mover: latest && !outcome && engine.ready ? person : undefined, dests: game.dests() });
  const moves = game.chess.history({ verbose: true });
  const fens = [game.startFen, ...moves.map((m) => m.after)];
  material.show(moves.slice(0, ply), at.fen);
  opening.show(fens.slice(0, ply + 1), fens);
  const first = game.firstMove();
  record.show(game.history(), first.number, first.blackFirst, ply);
  $('back').hidden = latest;
  $('pgn').textContent = review.pgn();
  evaluation.show(scores, { ply, result: latest && outcome ? outcome.result : null });
  // A fallen flag is final: taken back, the clock would have no time to run.
  $('take-back').disabled = !personMoves() || outcome?.reason === 'time';
  $('resign').disabled = !!outcome;
  // While the person looks back, the status says first which position is shown.
  const shown = latest ? '' : `${shownText()}. `;
  if (outcome) status(`${shown}${said}${resultText(outcome)}`, 'over');
  else if (!engine.ready) status('Tormalind is starting\u2026', 'starting');
  else if (game.turn() === person) status(`${shown}${said}${game.inCheck() ? 'Your move: you are in check' : 'Your move'}`, 'person');
  else status(`${shown}${said}Tormalind is thinking\u2026`, 'engine');
  if (!latest) $('viewing').textContent = `${shownText()}; moves are made at the latest position.`;
  $('viewing').hidden = latest;
  review.decorate();
}

// The position looked at, counted in moves: "Looking at the position after 12… Nf6 (move 12 of 36)".
function shownText() {
  const first = game.firstMove();
  const of = game.plies() ? ` of ${moveNumberOf(game.plies(), first)}` : '';
  if (!viewing) return `Looking at the position at the start (move ${first.number}${of})`;
  return `Looking at the position after ${plyLabel(viewing, game.history()[viewing - 1], first)} (move ${moveNumberOf(viewing, first)}${of})`;
}

const reasons = {
  checkmate: 'checkmate', resignation: 'resignation', time: 'time', stalemate: 'stalemate',
  repetition: 'threefold repetition', 'fifty moves': 'the fifty-move rule', 'insufficient material': 'insufficient material',
};

// The game is the page's own: the person against the engine from its first move.
function ownGame() {
  const h = game.headers();
  return [h.White, h.Black].includes('You') && [h.White, h.Black].includes('Tormalind');
}

// A side as the result names it: "You" or "Tormalind" in the page's own
// games, else its colour (an imported game's players are someone else).
function sideName(colour) {
  if (ownGame()) return colour === person ? 'You' : 'Tormalind';
  return colour === 'white' ? 'White' : 'Black';
}

function resultText(o) {
  if (!o.winner) {
    if (o.reason === 'result') return 'Draw, the result the game was imported with';
    return o.reason === 'time' ? 'Draw: time ran out, but the other side cannot mate' : `Draw by ${reasons[o.reason]}`;
  }
  const who = `${sideName(o.winner)} won`, loser = sideName(other[o.winner]);
  if (o.reason === 'result') return `${who} (${o.result}), the result the game was imported with`;
  if (o.reason === 'resignation') return `${who}: ${loser === 'You' ? 'you' : loser} resigned`;
  if (o.reason === 'time') return `${who} on time: ${loser === 'You' ? 'your' : `${loser}'s`} time ran out`;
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

// The ply whose position the board shows.
function shownPly() { return viewing === null ? game.plies() : viewing; }

function copyAndSay(text, done) {
  copyText(text).then(() => message(done), () => message('The browser did not allow the copy'));
}

function look(ply) {
  viewing = ply >= game.plies() ? null : ply;
  draw();
}

function personPlays(move) {
  const played = game.play(move);
  if (!played) return false;
  said = moveSentence('You', played);
  colourNote = '';
  sounds.afterMove(played, !!game.outcome());
  pace.personMoved();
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

// The engine's move, or at low levels sometimes another (see levels.js),
// shown no sooner than a moment after the person's move (reply-pace.js).
engine.addEventListener('move', (e) => pace.hold(() => engineMoved(e.detail.move)));

function engineMoved(move) {
  if (game.outcome() || game.turn() === person) return;
  const legal = game.legalMoves();
  const engineColour = other[person];
  let played = game.play(move);
  if (!played) {
    // The engine and the page disagree about the position: the page's own
    // is the game, and it plays a legal move there in the engine's stead;
    // the engine is given the whole game again with its next search.
    played = game.play(legal[Math.floor(random() * legal.length)]);
    lastThinking = null;
    said = `Tormalind's move ${move.castle || `${move.from}${move.to}${move.promotion || ''}`} is not legal here, ` +
      `so the page played ${played.san} for it: ${moveInWords(played)}. `;
  } else {
    const chosen = chooseMove(levelNow(), played.lan, legal, random, (a, b) => a === b);
    if (chosen !== played.lan) {
      const engines = played.san;
      game.chess.undo();
      played = game.play(chosen);
      lastThinking = null;
      thinking.note(`Level ${levelNow()} played ${played.san} at random instead of Tormalind's ${engines} above.`);
    }
    said = moveSentence('Tormalind', played);
  }
  said = `${colourNote}${said}`;
  sounds.afterMove(played, !!game.outcome());
  clock.moved(engineColour);
  scores.push(lastThinking ? whiteScore(lastThinking, engineColour, played.before) : undefined);
  afterMove();
  if (viewing === null) board.playPremove();
}

// A line's score from White's side: {cp} or {mate} (moves; negative: Black
// mates). A line that ends in stalemate is a draw, whatever its score.
function whiteScore(line, mover, fen) {
  const sign = mover === 'white' ? 1 : -1;
  const { mateAfter, stalemate } = game.line(line.pv, fen);
  if (stalemate) return { cp: 0 };
  if (Math.abs(line.score) < 100000) return { cp: sign * line.score };
  // A mate in N moves of the side that mates: 100000 + N when the engine
  // mates, -100000 - N when it is mated.
  if (Math.abs(line.score) < 200000) return { mate: sign * Math.sign(line.score) * (Math.abs(line.score) - 100000) };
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
  pace.cancel();
  game.end(game.canMate(other[colour]) ? other[colour] : null, 'time');
  sounds.play('end');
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

// The game and its options, and the choices for the next game.
function save() {
  const next = options.chosen();
  saveGame({
    startFen: game.startFen, moves: game.coordinateMoves(), person, ending: game.ending, scores,
    level: next.level, control: next.control.id, seconds: next.seconds, book: $('book').checked,
    left: clock.times(), playing: options.kept(), headers: game.headers(), notes: game.notes, review: review.kept(),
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
  pace.cancel();
  board.cancelPremove();
  do {
    game.undo();
    scores.pop();
  } while (game.plies() && game.turn() !== person);
  viewing = null;
  said = '';
  thinking.clear();
  afterMove();
}

async function resign() {
  if (game.outcome()) return;
  const sure = await ask($('ask'), { question: 'Resign this game?', yes: 'Yes, resign', no: 'Keep playing' });
  if (!sure || game.outcome()) return;
  said = '';
  pace.cancel();
  game.end(other[person], 'resignation');
  sounds.play('end');
  engine.cancel();
  afterMove();
}

// While a position is set up, the editor takes the board's place.
function editing(on) {
  document.body.classList.toggle('editing', on);
  if (!on) $('editor').hidden = true;
}

// A game from a position of the editor or a link; the person plays the side to move.
function fromPosition(startFen, moves = []) {
  const at = new Game().reset({}, startFen);
  if (!at) return false;
  for (const m of moves) at.play(m);
  if (!startGame(at.turn(), { startFen, moves })) return false;
  message(`A game from this position: you play ${person === 'white' ? 'White' : 'Black'}`);
  return true;
}

// The game of a link (see share.js), if the page's address has one; the
// address then loses it, so that a reload brings back the game as played on.
function openLink() {
  const shared = readGameLink(location.hash);
  if (!shared) return false;
  history.replaceState(null, '', location.href.split('#')[0]);
  if (!fromPosition(shared.startFen, shared.moves)) { message('The game of that link cannot be replayed'); return false; }
  if (shared.moves.length) { review.imported(); draw(); }
  return true;
}

function importText() {
  const read = readImport($('import-text').value);
  if (read.error) { message(read.error); return; }
  const at = new Game().reset({}, read.startFen);
  for (const m of read.moves) at.play(m);
  if (!startGame(at.turn(), read)) { message('That game cannot be replayed'); return; }
  review.imported();
  draw();
  const over = game.outcome();
  const dropped = read.dropped ? `; the castling rights ${read.dropped} were dropped: their king or rook is not on its square` : '';
  message(over ? `Imported a finished game: ${over.result}` : `Imported: you play ${person === 'white' ? 'White' : 'Black'}${dropped}`);
}

$('new-white').addEventListener('click', () => { message(''); startGame('white'); });
$('new-black').addEventListener('click', () => { message(''); startGame('black'); });
$('new-random').addEventListener('click', () => {
  message('');
  startGame(random() < 0.5 ? 'white' : 'black');
  colourNote = `You play ${person === 'white' ? 'White' : 'Black'}, drawn at random. `;
  if (!game.plies()) said = colourNote;
  draw();
});
$('set-up').addEventListener('click', () => {
  editing(true);
  editor.open(game.positionAt(shownPly()).fen, board.orientation());
});
$('copy-fen').addEventListener('click', () => copyAndSay(game.positionAt(shownPly()).fen, 'The FEN is copied'));
$('copy-link').addEventListener('click', () => copyAndSay(gameLink(location.href, game.setUp(), game.coordinateMoves()),
  'The link is copied: it opens this page at this game'));
addEventListener('hashchange', openLink);
$('flip').addEventListener('click', () => board.flip());
$('read-position').addEventListener('click', () => {
  status(positionInWords(game.board(), game.turn()), $('status').dataset.state);
});
$('take-back').addEventListener('click', takeBack);
$('resign').addEventListener('click', resign);
$('back').addEventListener('click', () => look(game.plies()));
$('import').addEventListener('click', importText);
$('copy-pgn').addEventListener('click', () => copyAndSay(review.pgn(), 'The PGN is copied'));
$('download-pgn').addEventListener('click', () => {
  const h = game.headers();
  downloadText(review.pgn(), `tormalind-${(h.Date || 'game').replaceAll('.', '-')}.pgn`);
});
// A choice made before the game's first move is for this game, else for the next one.
function chosen(what) {
  if (game.plies() || engine.searching) {
    message(options.later(what, !!game.outcome()));
    save();
    return false;
  }
  options.begin();
  optionHeaders();
  return true;
}
$('level').addEventListener('change', () => { chosen('level'); save(); draw(); });
$('seconds').addEventListener('change', () => { chosen('time a move'); save(); });
$('time-control').addEventListener('change', () => {
  // A new time control starts both clocks afresh.
  if (chosen('time control')) clock.set(controlNow());
  afterMove();
});
$('book').addEventListener('change', () => {
  // A new engine, the same game: if it was thinking, it thinks again.
  if (useBook()) afterMove();
});
addEventListener('pagehide', save);

// The kept game, or a fresh one; a game open in another tab stays there.
claimGame().then(({ kept, elsewhere }) => {
  if (kept) {
    if ($('level').querySelector(`option[value="${kept.level}"]`)) $('level').value = String(kept.level);
    if ($('time-control').querySelector(`option[value="${kept.control}"]`)) $('time-control').value = kept.control;
    if ($('seconds').querySelector(`option[value="${kept.seconds}"]`)) $('seconds').value = String(kept.seconds);
    $('book').checked = !!kept.book;
  }
  const left = kept?.left && Number.isFinite(kept.left.white) && Number.isFinite(kept.left.black) ? kept.left : undefined;
  const headers = kept?.headers && typeof kept.headers === 'object' ? kept.headers : undefined;
  if (openLink()) {
    // The game of a link, in place of the kept one.
  } else if (!kept || !['white', 'black'].includes(kept.person) || !startGame(kept.person, {
    startFen: kept.startFen, moves: kept.moves, left, ending: kept.ending, kept, headers, notes: kept.notes, playing: kept.playing,
  })) {
    startGame('white');
  } else {
    review.restore(kept.review);
    draw();
  }
  if (elsewhere) message('The kept game is open in another tab, which keeps it: here a new game begins, kept apart.');
});
keepOffline('service-worker.js');
