// The page: wires the board, the rules, the engine client and the written
// record together. A person plays one side, the engine in its worker the
// other; chess.js decides what is legal and when the game is over.
import { moveSentence, positionInWords } from './announcer.js';
import { BoardView } from './board-view.js';
import { EngineClient } from './engine-client.js';
import { MoveList, ThinkingView } from './game-record.js';
import { MoveInput } from './move-input.js';
import { keepOffline } from './offline.js';
import { PromotionPicker } from './promotion-picker.js';
import { Game } from './rules.js';

const $ = (id) => document.getElementById(id);

const game = new Game();
const engine = new EngineClient('tormalind-worker.js');
const picker = new PromotionPicker($('promotion'));
const moveList = new MoveList($('moves'));
const thinking = new ThinkingView($('thinking-lines'));
const board = new BoardView($('board'), (from, to) => personMoved({ from, to }));
const moveInput = new MoveInput({ form: $('move-form'), input: $('move'), message: $('move-message') }, {
  position: () => {
    if (game.outcome()) return { refusal: 'The game is over: start a new game to play on.' };
    if (game.turn() !== person) return { refusal: 'Wait for Tormalind\u2019s move.' };
    return { fen: game.fen() };
  },
  onMove: personMoved,
});
let person = 'white';
// The last move in words, for the status region.
let said = '';

function secondsPerMove() { return Number($('seconds').value); }

function newGame(colour) {
  picker.cancel();
  engine.cancel();
  said = '';
  moveInput.clear();
  person = colour;
  const names = { white: 'You', black: 'Tormalind' };
  if (colour === 'black') [names.white, names.black] = ['Tormalind', 'You'];
  const headers = {
    Event: 'Casual game', Site: 'tormalind in the browser',
    Date: new Date().toISOString().slice(0, 10).replaceAll('-', '.'),
    White: names.white, Black: names.black,
  };
  const fen = $('fen').value.trim();
  if (!game.reset(headers, fen || undefined)) {
    status('That is no position to play from: give a FEN, or leave the field empty for the usual start', 'error');
    return;
  }
  useBook();
  board.orient(colour);
  thinking.clear();
  update();
}

// Redraws everything from the game, and sets the engine thinking when it is its turn.
function update() {
  const outcome = game.outcome();
  const personToMove = !outcome && game.turn() === person;
  board.show({
    fen: game.fen(), turn: game.turn(), check: game.inCheck(), lastMove: game.lastMove(),
    mover: personToMove ? person : undefined, dests: game.dests(),
  });
  const first = game.firstMove();
  moveList.show(game.history(), first.number, first.blackFirst);
  $('pgn').textContent = game.pgn();
  if (outcome) status(`${said}${outcome.text}: ${outcome.result}`, 'over');
  else if (personToMove) status(`${said}${game.inCheck() ? 'Your move: you are in check' : 'Your move'}`, 'person');
  else {
    status(`${said}Tormalind is thinking\u2026`, 'engine');
    engine.think({ setUp: game.setUp(), moves: game.coordinateMoves(), seconds: secondsPerMove() });
  }
}

// The book is chosen when the engine starts, and it knows only games from the
// start position: the engine is started again when that choice changes.
function useBook() {
  const book = $('book').checked && !game.setUp();
  if (engine.worker && engine.book === book) return false;
  engine.start(book);
  return true;
}

function status(text, state) {
  $('status').textContent = text;
  $('status').dataset.state = state;
}

// A move of the person's, from the board or the textbox; a pawn that
// reaches the last rank without its new piece named asks for it.
async function personMoved({ from, to, promotion }) {
  if (!promotion && game.isPromotion(from, to)) {
    promotion = await picker.choose(person, to, board.orientation());
    if (!promotion) { update(); return; }
  }
  const played = game.play({ from, to, promotion });
  if (!played) { update(); return; }
  said = moveSentence('You', played);
  thinking.clear();
  update();
}

engine.addEventListener('thinking', (e) => {
  thinking.add(e.detail, game.lineText(e.detail.pv));
});
engine.addEventListener('move', (e) => {
  const played = game.play(e.detail.move);
  if (!played) {
    status(`Tormalind played a move that is not legal here: ${JSON.stringify(e.detail.move)}`, 'error');
    return;
  }
  said = moveSentence('Tormalind', played);
  update();
});
engine.addEventListener('error', (e) => status(`The engine failed: ${e.detail.message}`, 'error'));

$('new-white').addEventListener('click', () => newGame('white'));
$('new-black').addEventListener('click', () => newGame('black'));
$('flip').addEventListener('click', () => board.flip());
$('read-position').addEventListener('click', () => {
  status(positionInWords(game.board(), game.turn()), $('status').dataset.state);
});
$('book').addEventListener('change', () => {
  // A new engine, the same game: if it was thinking, it thinks again.
  if (useBook() && !game.outcome() && game.turn() !== person) update();
});

newGame('white');
keepOffline('service-worker.js');
