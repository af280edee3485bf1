// The page: wires the board, the rules, the engine client and the written
// record together. A person plays one side, the engine in its worker the
// other; chess.js decides what is legal and when the game is over.
import { BoardView } from './board-view.js';
import { EngineClient } from './engine-client.js';
import { MoveList, ThinkingView } from './game-record.js';
import { PromotionPicker } from './promotion-picker.js';
import { Game } from './rules.js';

const $ = (id) => document.getElementById(id);

const game = new Game();
const engine = new EngineClient('tormalind-worker.js');
const picker = new PromotionPicker($('promotion'));
const moveList = new MoveList($('moves'));
const thinking = new ThinkingView($('thinking-lines'));
const board = new BoardView($('board'), personMoved);
let person = 'white';

function secondsPerMove() { return Number($('seconds').value); }

function newGame(colour) {
  picker.cancel();
  engine.cancel();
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
  if (outcome) status(`${outcome.text}: ${outcome.result}`, 'over');
  else if (personToMove) status(game.inCheck() ? 'Your move: you are in check' : 'Your move', 'person');
  else {
    status('Tormalind is thinking\u2026', 'engine');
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

async function personMoved(from, to) {
  let promotion;
  if (game.isPromotion(from, to)) {
    promotion = await picker.choose(person);
    if (!promotion) { update(); return; }
  }
  if (!game.play({ from, to, promotion })) { update(); return; }
  thinking.clear();
  update();
}

engine.addEventListener('thinking', (e) => {
  thinking.add(e.detail, game.lineText(e.detail.pv));
});
engine.addEventListener('move', (e) => {
  if (!game.play(e.detail.move)) {
    status(`Tormalind played a move that is not legal here: ${JSON.stringify(e.detail.move)}`, 'error');
    return;
  }
  update();
});
engine.addEventListener('error', (e) => status(`The engine failed: ${e.detail.message}`, 'error'));

$('new-white').addEventListener('click', () => newGame('white'));
$('new-black').addEventListener('click', () => newGame('black'));
$('flip').addEventListener('click', () => board.flip());
$('book').addEventListener('change', () => {
  // A new engine, the same game: if it was thinking, it thinks again.
  if (useBook() && !game.outcome() && game.turn() !== person) update();
});

newGame('white');
