#!/usr/bin/env node
// The page in headless Chromium, played by a person's clicks:
//
//   page-test.js WEB_DIR LINUX_TORMALIND
//
// Three whole games: from the start as White (the fresh page), from the start
// as Black ("New game as Black"), and a short endgame from a FEN in which the
// person promotes a pawn through the page's piece choice and mates. The
// person's moves come from Stockfish and are made on the board with the mouse:
// a click on the piece (its legal targets must then be shown, and only
// those), a click on the target square; one move of each game is dragged
// instead; in the first game the board is flipped and the game goes on
// with the board turned. After every engine reply the pieces drawn on the board must be
// the position after one legal move, found with chess.js; at the end the
// page must show the game's end, and its PGN (#pgn) must hold exactly the
// moves played. Then the book: switched on, a new game as Black, whose first
// move (the engine's, as White) must be the one the Linux program draws from
// its book for the same commands. Nothing may reach the browser's console as
// an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');
const { runChecks } = require('./page-tools.js');
const { boardInView, serve, launch, watchErrors, webBuild, stockfish, shownPosition, positionOf, samePosition } = require('./browser.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);
const linux = process.argv[3];
const maxPlies = 160;

// The middle of a square on the screen, with the board as it is turned.
async function squarePoint(page, square) {
  await boardInView(page);
  const box = await page.locator('#board').boundingBox();
  const white = await page.locator('#board.orientation-white').count() === 1;
  const file = square.charCodeAt(0) - 97, rank = Number(square[1]) - 1;
  const column = white ? file : 7 - file, row = white ? 7 - rank : rank;
  return { x: box.x + (column + 0.5) * box.width / 8, y: box.y + (row + 0.5) * box.height / 8 };
}

async function clickSquare(page, square) {
  const p = await squarePoint(page, square);
  await page.mouse.click(p.x, p.y);
}

async function dragPiece(page, from, to) {
  const a = await squarePoint(page, from), b = await squarePoint(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 5 });
  await page.mouse.move(b.x, b.y, { steps: 5 });
  await page.mouse.up();
}

// The squares the board marks as the picked piece's targets, once the board
// has drawn the click (it draws on the next animation frame).
function shownTargets(page) {
  return page.evaluate(async () => {
    await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
    return [...document.querySelectorAll('#board cg-board square.move-dest')]
      .filter((s) => s.style.display !== 'none').map((s) => s.cgKey).sort();
  });
}

// Waits until the page has the given number of moves and waits for the person or shows the end.
async function waitForPlies(page, plies) {
  await page.waitForFunction((n) => {
    const state = document.getElementById('status').dataset.state;
    return Number(document.getElementById('moves').dataset.plies) === n && (state === 'person' || state === 'over');
  }, plies, { timeout: 120000 });
  await page.waitForTimeout(250); // the last move's animation
}

async function playGame(page, mind, { colour, fen, dragAt, flipAt }) {
  const fail = (message) => { throw new Error(`${colour}${fen ? ` from ${fen}` : ''}: ${message}`); };
  const game = new Chess(fen);
  const first = game.fen();
  const person = colour[0];
  mind.newGame();
  let promotions = 0;
  while (!game.isGameOver() && game.history().length < maxPlies) {
    if (game.turn() !== person) {
      await waitForPlies(page, game.history().length + 1);
      const shown = await shownPosition(page);
      const reply = game.moves({ verbose: true }).find((m) => {
        const after = new Chess(game.fen());
        after.move(m);
        return samePosition(positionOf(after), shown);
      });
      if (!reply) fail(`after ${game.history().join(' ')} the board shows no legal reply: ${JSON.stringify(shown)}`);
      game.move(reply);
      continue;
    }
    await waitForPlies(page, game.history().length);
    if (game.history().length === flipAt) {
      const before = await page.locator('#board.orientation-white').count();
      await page.click('#flip');
      if (await page.locator('#board.orientation-white').count() === before) fail('Flip board did not turn the board');
    }
    if (!samePosition(positionOf(game), await shownPosition(page))) fail(`the board does not show ${game.fen()}`);
    const text = await mind.bestMove(first, game.history({ verbose: true }).map((m) => m.lan));
    const move = { from: text.slice(0, 2), to: text.slice(2, 4), promotion: text[4] };
    if (game.history().length === dragAt) {
      await dragPiece(page, move.from, move.to);
    } else {
      await clickSquare(page, move.from);
      const legal = [...new Set(game.moves({ square: move.from, verbose: true }).map((m) => m.to))].sort();
      const shown = await shownTargets(page);
      if (JSON.stringify(shown) !== JSON.stringify(legal)) {
        fail(`the targets shown for ${move.from} are ${shown}, the legal ones ${legal}`);
      }
      await clickSquare(page, move.to);
    }
    if (move.promotion) {
      await page.locator(`#promote-${move.promotion}`).click({ timeout: 5000 });
      promotions++;
    }
    game.move(move);
    if (game.isGameOver()) await waitForPlies(page, game.history().length);
  }

  // The end as the page tells it, and its PGN against the moves played.
  const status = await page.locator('#status').textContent();
  const state = await page.locator('#status').getAttribute('data-state');
  if (game.isGameOver() && state !== 'over') fail(`the game is over but the page says "${status}"`);
  if (game.isCheckmate() && !/checkmate/.test(status)) fail(`checkmate shown as "${status}"`);
  const pgn = await page.locator('#pgn').textContent();
  const fromPgn = new Chess();
  fromPgn.loadPgn(pgn);
  if (fromPgn.history().join(' ') !== game.history().join(' ')) {
    fail(`the PGN holds ${fromPgn.history().join(' ')}\n  the game was ${game.history().join(' ')}`);
  }
  const result = game.isCheckmate() ? (game.turn() === 'w' ? '0-1' : '1-0') : game.isDraw() ? '1/2-1/2' : '*';
  if (fromPgn.getHeaders().Result !== result) fail(`the PGN's result is ${fromPgn.getHeaders().Result}, not ${result}`);
  return { plies: game.history().length, promotions, end: game.isGameOver() ? status : `stopped after ${maxPlies} plies` };
}

// The book on, a new game as Black: the engine's first move is the Linux
// program's first book move after the page's commands.
async function bookGame(page) {
  await page.check('#book');
  await page.click('#new-black');
  await waitForPlies(page, 1);
  const game = new Chess();
  const shown = await shownPosition(page);
  const reply = game.moves({ verbose: true }).find((m) => {
    const after = new Chess();
    after.move(m);
    return samePosition(positionOf(after), shown);
  });
  const commands = ['xboard', 'protover 2', 'new', 'force', `st ${await page.inputValue('#seconds')}`, 'go', 'quit'];
  const out = execFileSync(linux, ['-book'], { input: commands.join('\n') + '\n', encoding: 'latin1' });
  const expected = /^move (.*)$/m.exec(out)[1];
  const text = reply && `${reply.from}${reply.to}`;
  if (text !== expected) throw new Error(`with the book on the engine opened ${text}, the Linux program ${expected}`);
  const thinking = await page.locator('#thinking-lines tr').count();
  if (thinking) throw new Error(`a book move with ${thinking} thinking lines`);
  return text;
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  const mind = stockfish();
  await mind.ready();
  const games = [
    { colour: 'white', dragAt: 0, flipAt: 6 },
    { colour: 'black', dragAt: 3, start: (page) => page.click('#new-black') },
    // White's pawn runs to b8 before Black's king can stop it; Stockfish then mates.
    { colour: 'white', dragAt: 4, fen: '8/1P6/8/8/8/6k1/8/4K3 w - - 0 1',
      start: async (page) => { await page.fill('#import-text', '8/1P6/8/8/8/6k1/8/4K3 w - - 0 1'); await page.click('#import'); } },
  ];
  // Each check on a page of its own.
  let page = null, errors = [];
  const onNewPage = async (run) => {
    if (page) await page.close();
    page = await browser.context.newPage();
    errors = watchErrors(page);
    await page.goto(`${server.url}/`);
    return run(page);
  };
  const checks = games.map((g) => [`as ${g.colour}${g.fen ? ` from ${g.fen}` : ''}`, () => onNewPage(async () => {
    const started = Date.now();
    if (g.start) await g.start(page);
    const r = await playGame(page, mind, g);
    if (g.fen && r.promotions !== 1) throw new Error(`no promotion in the game from ${g.fen}: ${JSON.stringify(r)}`);
    return `${r.plies} plies, ${r.promotions} promotions, "${r.end}", ${((Date.now() - started) / 1000).toFixed(1)} s`;
  })]);
  checks.push(['with the book', () => onNewPage(async () => `the engine opens ${await bookGame(page)}, as the Linux program does`)]);
  let failed = 1;
  try {
    failed = await runChecks('games on the page in Chromium', checks, { errors: () => errors, page: () => page, shot: 'page-test' });
  } finally {
    mind.quit();
    await browser.close();
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
