#!/usr/bin/env node
// The page played with the keyboard alone, in headless Chromium:
//
//   keyboard-test.js WEB_DIR
//
// Every control is reached with Tab, and a button works with Enter and with
// Space. Moves that are wrong (not moves, illegal, typed while the engine
// thinks) get a message under the textbox "Move" and change nothing. Then a
// whole game from a position, typed: the first move a promotion whose piece
// is chosen in the promotion choice by keyboard, the rest Stockfish's moves
// typed in turn in algebraic and in coordinate form, until the mate. After
// each of the engine's moves the status region must say it in words, and its
// move must be legal; "Read the position" must name every piece on its
// square. Nothing may reach the browser's console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const path = require('path');
const { Chess } = require('chess.js');
const { serve, launch, watchErrors, webBuild, stockfish } = require('./browser.js');
const { runChecks, tabTo, waitForTurn, startFrom } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);
const promotionStart = '8/1P6/8/8/8/6k1/8/4K3 w - - 0 1';

const status = (page) => page.locator('#status').textContent();
const plies = async (page) => Number(await page.locator('#moves').getAttribute('data-plies'));
const boardPieces = (page) => page.evaluate(() => [...document.querySelectorAll('#board cg-board piece')]
  .filter((p) => !p.classList.contains('fading')).map((p) => `${p.className}@${p.cgKey}`).sort().join(' '));

async function typeMove(page, text) {
  const box = page.getByRole('textbox', { name: 'Move' });
  if (!await box.evaluate((el) => el === document.activeElement)) await tabTo(page, box);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// Every control that can be used is reached by Tab, each in its turn.
async function everyControlByTab(page) {
  const controls = await page.evaluate(() => {
    const all = [...document.querySelectorAll('button, input, select, textarea, a[href], [tabindex]')];
    return all.filter((el) => !el.disabled && el.tabIndex >= 0 && el.getClientRects().length).map((el, i) => {
      el.dataset.tabCheck = String(i);
      return i;
    });
  });
  await page.locator('body').evaluate((body) => { document.activeElement.blur(); body.focus(); });
  const reached = new Set();
  for (let i = 0; i < controls.length + 10; i++) {
    await page.keyboard.press('Tab');
    const at = await page.evaluate(() => document.activeElement.dataset.tabCheck);
    if (at !== undefined) reached.add(Number(at));
  }
  const missed = controls.filter((i) => !reached.has(i));
  if (missed.length) {
    const names = await page.evaluate((m) => m.map((i) => document.querySelector(`[data-tab-check="${i}"]`).outerHTML.slice(0, 80)), missed);
    throw new Error(`not reached with Tab: ${names.join(' | ')}`);
  }
  return controls.length;
}

// A button works with Enter and with Space: "Flip board" turns the board each time.
async function enterAndSpace(page) {
  for (const key of ['Enter', 'Space']) {
    const before = await page.locator('#board.orientation-white').count();
    await tabTo(page, page.getByRole('button', { name: 'Flip board' }));
    await page.keyboard.press(key);
    if (await page.locator('#board.orientation-white').count() === before) throw new Error(`${key} did not flip the board`);
  }
}

// Wrong moves: a message under the box, the box marked invalid, nothing changed.
async function wrongMoves(page) {
  const cases = [
    ['', /type a move/i], ['hello', /not a move/i], ['e5', /not a legal move/i], ['Nf6', /not a legal move/i],
    ['e2e5', /not a legal move/i], ['O-O', /not a legal move/i], ['Qh9', /not a move/i],
  ];
  for (const [text, expected] of cases) {
    const before = await boardPieces(page);
    await page.getByRole('textbox', { name: 'Move' }).fill('');
    await typeMove(page, text);
    const message = await page.locator('#move-message').textContent();
    if (!expected.test(message)) throw new Error(`"${text}" got the message "${message}"`);
    if (await page.getByRole('textbox', { name: 'Move' }).getAttribute('aria-invalid') !== 'true') {
      throw new Error(`"${text}": the textbox is not marked invalid`);
    }
    if (await boardPieces(page) !== before || await plies(page) !== 0) throw new Error(`"${text}" changed the game`);
  }
  await page.getByRole('textbox', { name: 'Move' }).fill('');
  // A move while the engine thinks is refused, and the engine's reply still
  // comes. The second move is sent in the same task as the first, before
  // any reply can arrive: the engine may answer in a moment.
  const message = await page.evaluate(() => {
    const box = document.getElementById('move');
    for (const text of ['e4', 'd4']) {
      box.value = text;
      box.form.requestSubmit();
    }
    return document.getElementById('move-message').textContent;
  });
  if (!/wait/i.test(message)) throw new Error(`a move while the engine thinks got "${message}"`);
  await waitForTurn(page, 2);
  if (!/^Tormalind played \S+: .+\. Your move/.test(await status(page))) {
    throw new Error(`after e4 the status reads "${await status(page)}"`);
  }
}

// The engine's move as the status region says it, checked against the game.
async function engineReply(page, game) {
  await waitForTurn(page, game.history().length + 1);
  const text = await status(page);
  const said = /^Tormalind played (\S+): ([a-z].*?)\. /.exec(text);
  if (!said) throw new Error(`the engine's move is not in the status region: "${text}"`);
  try {
    game.move(said[1]);
  } catch {
    throw new Error(`the status names ${said[1]}, which is no legal move after ${game.history().join(' ')}`);
  }
  const piece = { p: 'pawn', n: 'knight', b: 'bishop', r: 'rook', q: 'queen', k: 'king' }[game.history({ verbose: true }).at(-1).piece];
  if (!said[2].includes(piece) && !said[2].startsWith('castles')) throw new Error(`"${text}" does not say the ${piece}`);
}

// Every piece is named on its square by "Read the position".
async function readPosition(page, game) {
  await tabTo(page, page.getByRole('button', { name: 'Read the position' }));
  await page.keyboard.press('Enter');
  const text = await status(page);
  for (const p of game.board().flat().filter(Boolean)) {
    const side = new RegExp(`${p.color === 'w' ? 'White' : 'Black'}:[^.]*${p.square}`);
    if (!side.test(text)) throw new Error(`"Read the position" says "${text}": no ${p.color}${p.type} on ${p.square}`);
  }
  if (!text.includes(game.turn() === 'w' ? 'White to move' : 'Black to move')) throw new Error(`no side to move in "${text}"`);
}

async function wholeGame(page, mind) {
  await startFrom(page, promotionStart);
  const game = new Chess(promotionStart);
  mind.newGame();
  // b8 without its piece: the choice opens with the focus on the queen.
  await typeMove(page, 'b8');
  await page.locator('#promote-q:focus').waitFor({ timeout: 5000 });
  await page.keyboard.press('Enter');
  game.move('b8=Q');
  let typed = 1;
  while (!game.isGameOver()) {
    await engineReply(page, game);
    if (game.isGameOver()) break;
    if (typed === 3) await readPosition(page, game);
    const best = await mind.bestMove(promotionStart, game.history({ verbose: true }).map((m) => m.lan));
    const move = game.move({ from: best.slice(0, 2), to: best.slice(2, 4), promotion: best[4] });
    await typeMove(page, typed % 2 ? move.lan : move.san);
    typed++;
    if (game.history().length > 60) throw new Error('no mate in 30 moves');
  }
  await waitForTurn(page, game.history().length);
  const end = await status(page);
  if (!game.isCheckmate() || !/You won by checkmate/.test(end)) throw new Error(`the game ended as "${end}" after ${game.history().join(' ')}`);
  return `${game.history().length} plies, ${typed} typed, "${end}"`;
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  const mind = stockfish();
  await mind.ready();
  const page = await browser.context.newPage();
  const errors = watchErrors(page);
  let failed = 1;
  try {
    await page.goto(`${server.url}/`);
    await waitForTurn(page, 0);
    failed = await runChecks('the page by keyboard in Chromium', [
      ['every control reached by Tab', () => everyControlByTab(page).then((n) => `${n} controls`)],
      ['a button works with Enter and Space', () => enterAndSpace(page)],
      ['wrong moves change nothing', () => wrongMoves(page)],
      ['a whole game by keyboard', () => wholeGame(page, mind)],
    ], { errors: () => errors, page: () => page, shot: 'keyboard-test' });
  } finally {
    mind.quit();
    await browser.close();
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
