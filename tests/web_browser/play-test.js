#!/usr/bin/env node
// Playing on the page as a person does, at desktop size and at phone size,
// every control found by its role and name:
//
//   play-test.js WEB_DIR [CASE...]      (CASE: a word of a case's name, to run only those)
//
// a whole game typed into the textbox "Move" at level 1 (Stockfish's moves,
// in algebraic text), won by checkmate; take back (after the reply, while
// the engine thinks, after the end) and resign; a clock that runs down until
// the flag falls (the page's time sped on by playwright's clock), with the
// engine told its clock the xboard way; the record stepped through by click,
// keys and the evaluation graph, with no move possible while looking back;
// copy, download and import (PGN, FEN, nonsense, illegal positions); a
// reload in the middle of a game, and unreadable storage. Between them, the
// page's old faults: the cut-off move list, the game frozen by a FEN refused
// while the engine thinks, the layout moved by a long message, the position
// with the side not to move in check, the result told as "Black mates"
// whatever the person's side, mate scores without a distance, "Your move"
// before the engine has started. Nothing may reach the console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');
const { serve, launch, watchErrors, webBuild, stockfish, shownPosition, positionOf, samePosition } = require('./browser.js');
const { runChecks, controlsOf, typeMove, freshPage } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);
const sizes = [{ name: 'desktop', width: 1100, height: 760 }, { name: 'phone', width: 390, height: 844 }];

const controls = controlsOf;

const moveButtons = (c) => c.moves.getByRole('button');

// Waits until the game has `plies` moves and it is the person's turn or the game is over.
async function waitTurn(page, plies, timeout = 60000) {
  const c = controls(page);
  await page.waitForFunction(({ n }) => {
    const list = document.querySelector('[aria-labelledby="moves-title"]');
    const status = document.querySelector('[role=status]').textContent;
    return list.querySelectorAll('button').length === n && /(^|\. )(Your move|You won|Tormalind won|Draw)/.test(status);
  }, { n: plies }, { timeout });
  return c;
}

const fresh = freshPage;

const pgnText = (page) => page.locator('#pgn').textContent();

function check(condition, message) { if (!condition) throw new Error(message); }

// The board shows the position after `ply` moves of the game `moves` (SAN).
async function showsPly(page, moves, ply, what) {
  const game = new Chess();
  for (const m of moves.slice(0, ply)) game.move(m);
  await page.waitForTimeout(250);
  check(samePosition(positionOf(game), await shownPosition(page)), `${what}: the board does not show the position after ${ply} moves`);
}

// A whole game, typed: Stockfish against level 1 until it mates.
async function wholeGame(page, url, mind) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  await typeMove(page, 'Ke2');
  check(/not a legal move/.test(await page.locator('#move-message').textContent()), 'an illegal typed move got no message');
  check(await moveButtons(c).count() === 0, 'an illegal typed move changed the game');
  const game = new Chess();
  mind.newGame();
  while (!game.isGameOver() && game.history().length < 200) {
    // The whole game, so that Stockfish sees repetitions: the engine, now
    // that a repetition is a draw to it, steers a lost game into one.
    const text = await mind.bestMove(new Chess().fen(), game.history({ verbose: true }).map((m) => m.lan));
    const move = game.move({ from: text.slice(0, 2), to: text.slice(2, 4), promotion: text[4] });
    // Algebraic text, and coordinates every fifth move.
    await typeMove(page, game.history().length % 10 === 9 ? move.lan : move.san);
    if (game.isGameOver()) break;
    await waitTurn(page, game.history().length + 1);
    const sans = await moveButtons(c).allTextContents();
    game.move(sans[sans.length - 1]);
  }
  await waitTurn(page, game.history().length);
  const status = await c.status.textContent();
  check(game.isCheckmate() && /(^|\. )You won by checkmate/.test(status), `the game ended with "${status}" after ${game.history().length} plies`);
  const pgn = await pgnText(page);
  check(/\[Result "1-0"\]/.test(pgn) && /\[Termination "normal"\]/.test(pgn) && /1-0\s*$/.test(pgn), `the PGN of a won game:\n${pgn}`);
  return `${game.history().length} plies, "${status}"`;
}

// Take back after the reply, while the engine thinks, after the end; resign;
// the evaluation bar against the thinking table.
async function takeBackAndResign(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  await typeMove(page, 'e4');
  await waitTurn(page, 2);
  await c.takeBack.click();
  await waitTurn(page, 0);
  check(await c.status.textContent() === 'Your move', 'after take back it is not the person\'s move');
  await c.level.selectOption('8');
  await c.seconds.selectOption('10');
  await typeMove(page, 'd4');
  await page.waitForFunction(() => /thinking/.test(document.querySelector('[role=status]').textContent));
  await c.takeBack.click();
  await waitTurn(page, 0);
  await page.waitForTimeout(1500);
  check(await moveButtons(c).count() === 0, 'the engine moved after its move was taken back');
  await c.seconds.selectOption('1');
  await typeMove(page, 'Nf3');
  await waitTurn(page, 2);
  const bar = await c.evaluation.getAttribute('aria-valuetext');
  const table = await page.locator('#thinking-lines tr:first-child td:nth-child(2)').textContent();
  check(/^([+-]\d+\.\d\d|0\.00|#-?\d+)$/.test(bar) && bar === table, `the evaluation reads "${bar}", the thinking table "${table}"`);
  await c.resign.click();
  await page.getByRole('dialog').getByRole('button', { name: 'Yes, resign' }).click();
  await page.waitForFunction(() => document.querySelector('[role=status]').dataset.state === 'over');
  const status = await c.status.textContent();
  check(/^Tormalind won/.test(status) && /resign/.test(status), `after resigning the status is "${status}"`);
  const pgn = await pgnText(page);
  check(/\[Result "0-1"\]/.test(pgn) && /\[Termination "normal"\]/.test(pgn) && /0-1\s*$/.test(pgn), `the PGN after resigning:\n${pgn}`);
  await c.takeBack.click();
  await waitTurn(page, 0);
  check(await c.status.textContent() === 'Your move', 'take back after the end did not give the person the move');
  return 'taken back three times, resigned';
}

// A 3+2 clock run down by playwright's clock until White's flag falls.
async function clockRunsOut(page, url) {
  await page.clock.install();
  const c = await fresh(page, url);
  check(!(await c.whiteClock.isVisible()), 'clocks are shown with no clock');
  await c.level.selectOption('1');
  await c.timeControl.selectOption('3+2');
  check(await c.whiteClock.textContent() === '3:00' && await c.blackClock.textContent() === '3:00', 'the clocks do not show 3:00');
  await typeMove(page, 'e4');
  await waitTurn(page, 2);
  const white = await c.whiteClock.textContent();
  // 3:02 less the moment since the reply: without the increment it would read 3:00 at most.
  check(/^3:0[12]$/.test(white), `White's clock shows ${white} after a move with 2 seconds' increment`);
  const sent = await page.evaluate(() => window.sentToEngine.join('\n'));
  check(/^level 0 3 2$/m.test(sent) && /^time \d+$/m.test(sent) && /^otim \d+$/m.test(sent), `the engine was not told its clock:\n${sent}`);
  await page.clock.runFor(175000);
  const low = await c.whiteClock.textContent();
  check(/^0:0\d\.\d$/.test(low), `with seconds left White's clock shows ${low}`);
  await page.clock.runFor(10000);
  const status = await c.status.textContent();
  check(/^Tormalind won on time/.test(status), `after White's time ran out the status is "${status}"`);
  check(await c.whiteClock.textContent() === '0:00.0', 'a fallen flag shows time left');
  const pgn = await pgnText(page);
  check(/\[Result "0-1"\]/.test(pgn) && /\[Termination "time forfeit"\]/.test(pgn), `the PGN after the flag:\n${pgn}`);
  check(await c.takeBack.isDisabled(), 'Take back is offered after a fallen flag');
  return `"${status}"`;
}

// A long game imported, then looked through by click, keys and the graph.
async function record(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  const game = new Chess();
  let seed = 7;
  while (game.history().length < 90) {
    const moves = game.moves().filter((m) => { const g = new Chess(game.fen()); g.move(m); return !g.isGameOver(); });
    seed = (seed * 1103515245 + 12345) % 2147483648;
    game.move(moves[seed % moves.length]);
  }
  const sans = game.history();
  await c.importText.fill(game.pgn());
  await c.importButton.click();
  await waitTurn(page, 90);
  check(JSON.stringify(await moveButtons(c).allTextContents()) === JSON.stringify(sans), 'the move list does not hold the imported moves');
  const box = await c.moves.evaluate((el) => ({ sideways: el.scrollWidth > el.clientWidth, scrolls: el.scrollHeight > el.clientHeight }));
  check(!box.sideways && box.scrolls, `the move list of 90 moves: ${JSON.stringify(box)}`);
  const last = moveButtons(c).last();
  await last.scrollIntoViewIfNeeded();
  check(await last.isVisible(), 'the last move cannot be brought into view');
  await moveButtons(c).nth(9).click();
  await showsPly(page, sans, 10, 'a click on the tenth move');
  check(await c.back.isVisible(), 'no "Back to the game" while looking back');
  const steps = [['ArrowLeft', 9], ['ArrowRight', 10], ['ArrowRight', 11], ['Home', 0], ['ArrowRight', 1], ['End', 90]];
  for (const [key, ply] of steps) {
    await page.keyboard.press(key);
    check(await page.evaluate(() => !!document.activeElement.closest('[aria-labelledby="moves-title"]')), `after ${key} the focus left the list`);
    await showsPly(page, sans, ply, key);
  }
  check(!(await c.back.isVisible()), '"Back to the game" stays at the latest position');
  await moveButtons(c).nth(19).click();
  await typeMove(page, 'Ke2');
  await showsPly(page, sans, 20, 'a move typed while looking back');
  const board = await page.locator('#board').boundingBox();
  for (const [x, y] of [[0.5, 6.5], [0.5, 5.5], [4.5, 6.5], [4.5, 4.5]]) await page.mouse.click(board.x + x * board.width / 8, board.y + y * board.height / 8);
  await showsPly(page, sans, 20, 'clicks on the board while looking back');
  check(await moveButtons(c).count() === 90, 'looking back changed the game');
  await c.back.click();
  await showsPly(page, sans, 90, 'Back to the game');
  const point = c.graph.locator('[data-ply="30"]');
  check(await c.graph.locator('[data-ply]').count() === 90, 'the evaluation graph has not one point a move');
  await c.graph.scrollIntoViewIfNeeded();
  const p = await point.boundingBox();
  await page.mouse.click(p.x + p.width / 2, p.y + p.height / 2);
  await showsPly(page, sans, 30, 'a click on the graph');
  return '90 moves looked through';
}

// Copy, download, import: PGN, FEN, nonsense and illegal positions, also while the engine thinks.
async function pgnInAndOut(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  await typeMove(page, 'e4');
  await waitTurn(page, 2);
  const pgn = await pgnText(page);
  await c.copy.click();
  await page.waitForFunction(() => /copied/.test(document.getElementById('message').textContent));
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(copied === pgn && /\[White "You"\]/.test(copied) && /\[Result "\*"\]/.test(copied) && /1\. e4 \S+ \*$/.test(copied), `copied:\n${copied}`);
  const [download] = await Promise.all([page.waitForEvent('download'), c.download.click()]);
  const file = fs.readFileSync(await download.path(), 'utf8');
  check(/\.pgn$/.test(download.suggestedFilename()) && file === pgn, `downloaded ${download.suggestedFilename()}:\n${file}`);

  const frame = async () => JSON.stringify([await page.locator('#board').boundingBox(), await c.moves.boundingBox()]);
  const before = await frame();
  const refused = [
    ['nonsense', 'a few words and no game '.repeat(40), /neither a PGN nor a FEN/],
    ['the side not to move in check', '4k3/8/8/8/8/8/4R3/4K3 w - - 0 1', /not to move .*in check/],
    ['a pawn on the first rank', '4k3/8/8/8/8/8/8/P3K3 w - - 0 1', /pawns/],
    ['a missing king', '8/8/8/8/8/8/8/4K3 w - - 0 1', /missing black king/],
  ];
  for (const [what, text, reason] of refused) {
    await c.importText.fill(text);
    await c.importButton.click();
    const said = await page.locator('#message').textContent();
    check(reason.test(said), `${what}: the import said "${said}"`);
    check(await moveButtons(c).count() === 2, `${what}: the game in progress was not kept`);
    check(await frame() === before, `${what}: the message moved the layout`);
  }
  // A refusal while the engine thinks leaves its move to come.
  await c.level.selectOption('8');
  await c.seconds.selectOption('2');
  await typeMove(page, 'd4');
  await page.waitForFunction(() => /thinking/.test(document.querySelector('[role=status]').textContent));
  await c.importText.fill('8/8/8/8/8/8/8/8 w - - 0 1');
  await c.importButton.click();
  await waitTurn(page, 4);

  await c.importText.fill('1. e4 e5 2. Nf3 Nc6 3. Bb5 *');
  await c.importButton.click();
  await waitTurn(page, 5);
  check(/orientation-black/.test(await page.locator('#board .cg-wrap, #board').first().getAttribute('class')), 'after a PGN with Black to move the board is not turned for Black');
  await c.importText.fill('r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1');
  await c.importButton.click();
  await waitTurn(page, 0);
  await typeMove(page, 'Ra1');
  await waitTurn(page, 1);
  const mate = await c.status.textContent();
  check(/(^|\. )You won by checkmate/.test(mate), `Black (the person) mated, and the status says "${mate}"`);
  // The engine mates in one: its score carries the distance, from White's side.
  await c.importText.fill('1r4k1/5ppp/8/8/8/P7/6PP/7K w - - 0 1');
  await c.importButton.click();
  await waitTurn(page, 0);
  await typeMove(page, 'a4');
  await waitTurn(page, 2);
  const lost = await c.status.textContent();
  const score = await c.evaluation.getAttribute('aria-valuetext');
  const table = await page.locator('#thinking-lines tr:first-child td:nth-child(2)').textContent();
  // The bar says the result once the game is over.
  check(/(^|\. )Tormalind won by checkmate/.test(lost) && score === '0-1' && table === '#-1', `mated by the engine: "${lost}", the bar ${score}, the table ${table}`);
  return 'copied, downloaded, 4 refusals, 3 imports';
}

// A reload in the middle of a game brings it back; unreadable storage gives a fresh game.
async function reload(page, url) {
  // (The page keeps its game when it is left: storage is written from another page of the site.)
  const c = await fresh(page, url);
  await c.level.selectOption('2');
  await c.timeControl.selectOption('5+3');
  await c.newBlack.click();
  await waitTurn(page, 1);
  const first = (await moveButtons(c).allTextContents())[0];
  const reply = new Chess();
  reply.move(first);
  await typeMove(page, reply.moves()[0]);
  await waitTurn(page, 3);
  const moves = await moveButtons(c).allTextContents();
  const clocks = [await c.whiteClock.textContent(), await c.blackClock.textContent()];
  await page.reload();
  await waitTurn(page, 3);
  check(JSON.stringify(await moveButtons(c).allTextContents()) === JSON.stringify(moves), 'the moves did not come back');
  check(await c.level.inputValue() === '2' && await c.timeControl.inputValue() === '5+3', 'the level or the time control did not come back');
  check(await page.locator('#board .orientation-black, #board.orientation-black').count() > 0, 'the side did not come back');
  const after = [await c.whiteClock.textContent(), await c.blackClock.textContent()];
  const seconds = (t) => { const [m, s] = t.split(':'); return Number(m) * 60 + Number(s); };
  check(after.every((t, i) => Math.abs(seconds(t) - seconds(clocks[i])) <= 3), `the clocks were ${clocks}, after the reload ${after}`);
  for (const junk of ['{not json', '{"version":1,"startFen":"x","moves":[]}', '{"version":1,"startFen":"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1","moves":["e2e5"]}']) {
    await page.goto(`${url}blank.html`);
    await page.evaluate((text) => localStorage.setItem('tormalind-game', text), junk);
    await page.goto(url);
    await waitTurn(page, 0);
  }
  return `${moves.join(' ')} came back`;
}

// "Your move" only once the engine has started: its program held back a while.
async function startingEngine(page, url) {
  await fresh(page, url);
  const context = page.context();
  await context.route('**/tormalind-worker.wasm', async (route) => { await new Promise((r) => setTimeout(r, 1500)); await route.continue(); });
  await page.reload({ waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => document.querySelector('[role=status]').textContent !== '');
  const early = await controls(page).status.textContent();
  check(!/Your move/.test(early), `before the engine has started the status says "${early}"`);
  await typeMove(page, 'e4');
  check(await moveButtons(controls(page)).count() === 0, 'a move was taken before the engine had started');
  await waitTurn(page, 0);
  await context.unroute('**/tormalind-worker.wasm');
  return `"${early}", then "Your move"`;
}

async function main() {
  const server = await serve(site, { '/blank.html': '<!doctype html><link rel="icon" href="data:,"><title>blank</title>' });
  const mind = stockfish(8);
  await mind.ready();
  const cases = [
    ['a whole game typed', (page, url) => wholeGame(page, url, mind)], ['take back and resign', takeBackAndResign],
    ['the clock', clockRunsOut], ['the record', record], ['PGN in and out', pgnInAndOut], ['a reload', reload],
    ['the engine starting', startingEngine],
  ];
  const only = process.argv.slice(3);
  if (only.length) cases.splice(0, cases.length, ...cases.filter(([name]) => only.some((w) => name.includes(w))));
  // Each case on a page of its own, in a browser of each size.
  let browser = null, page = null, errors = [];
  const onNewPage = (size, run) => async () => {
    if (page) await page.close();
    if (!browser || browser.size !== size) {
      if (browser) await browser.close();
      browser = await launch({ viewport: { width: size.width, height: size.height }, serviceWorkers: 'block' });
      browser.size = size;
      await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    }
    page = await browser.context.newPage();
    await page.addInitScript(() => {
      window.sentToEngine = [];
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (message, ...rest) {
        window.sentToEngine.push(...String(message).split('\n'));
        return post.call(this, message, ...rest);
      };
    });
    errors = watchErrors(page);
    const started = Date.now();
    const said = await run(page, `${server.url}/`);
    return `${said}, ${((Date.now() - started) / 1000).toFixed(1)} s`;
  };
  const checks = sizes.flatMap((size) => cases.map(([name, run]) => [`${size.name}, ${name}`, onNewPage(size, run)]));
  let failed = 1;
  try {
    failed = await runChecks('playing on the page in Chromium', checks, { errors: () => errors, page: () => page, shot: 'play-test' });
  } finally {
    if (browser) await browser.close();
    mind.quit();
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
