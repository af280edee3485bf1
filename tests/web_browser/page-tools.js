// What the tests of the page do often: run their checks one after another,
// reach a control by Tab alone, wait for the person's turn, start from a
// position, find a square on the screen, and run axe-core.
'use strict';
const path = require('path');
const axe = require('axe-core');

// Runs checks in turn and prints each one's outcome, then the tally:
// "NAME: ok (NOTE)" or "FAIL NAME: MESSAGE". A check is [name, run]: run()
// resolves with a note (or nothing) or throws. A check passes only when
// nothing reached the browser's console as an error while it ran.
// errors(): the console errors of the page the check used (taken away as
// they are read); page(): that page, whose screenshot is kept on a failure
// as SHOT-failure.png in the working folder. Resolves with the number of
// checks that failed.
async function runChecks(what, checks, { errors = () => [], page = () => null, shot = 'page-test' } = {}) {
  let passed = 0, failed = 0;
  for (const [name, run] of checks) {
    try {
      const note = await run();
      const seen = errors().splice(0);
      if (seen.length) throw new Error(`errors in the browser console:\n${seen.join('\n')}`);
      console.log(`${name}: ok${note ? ` (${note})` : ''}`);
      passed++;
    } catch (e) {
      console.log(`FAIL ${name}: ${e.message}`);
      errors().splice(0);
      const p = page();
      if (p && !p.isClosed()) await p.screenshot({ path: path.join(process.cwd(), `${shot}-failure.png`) }).catch(() => {});
      failed++;
    }
  }
  console.log(`${passed} passed, ${failed} failed (${what})`);
  return failed;
}

// The page's controls by role and name.
function controlsOf(page) {
  const button = (name) => page.getByRole('button', { name, exact: true });
  return {
    move: page.getByRole('textbox', { name: 'Move', exact: true }),
    status: page.getByRole('status'),
    level: page.getByRole('combobox', { name: 'Level' }),
    timeControl: page.getByRole('combobox', { name: 'Time control' }),
    seconds: page.getByRole('combobox', { name: /seconds per move/i }),
    takeBack: button('Take back'), resign: button('Resign'),
    newWhite: button('New game as White'), newBlack: button('New game as Black'),
    copy: button('Copy PGN'), download: button('Download PGN'), back: button('Back to the game'),
    importText: page.getByRole('textbox', { name: 'Import', exact: true }), importButton: button('Import'),
    moves: page.getByRole('list', { name: 'Moves' }),
    evaluation: page.getByRole('meter', { name: 'Evaluation', exact: true }),
    graph: page.getByRole('img', { name: 'Evaluation graph' }),
    whiteClock: page.getByRole('timer', { name: "White's clock" }),
    blackClock: page.getByRole('timer', { name: "Black's clock" }),
    pgn: page.getByLabel('PGN', { exact: true }),
    message: page.locator('#message'),
  };
}

// A move typed into the textbox "Move" and sent with Enter.
async function typeMove(page, text) {
  const box = page.getByRole('textbox', { name: 'Move', exact: true });
  await box.fill(text);
  await box.press('Enter');
}

// The page with no game kept: its storage cleared from an empty page of the
// same site, /blank.html (the page itself keeps its game as it goes), then
// the page, once it is the person's turn. Resolves with its controls.
async function freshPage(page, url) {
  await page.goto(`${url}blank.html`);
  await page.evaluate(() => localStorage.clear());
  await page.goto(url);
  await waitForTurn(page, 0);
  return controlsOf(page);
}

// Presses Tab until the control `locator` has the focus; fails when it is
// not reached in `most` presses.
async function tabTo(page, locator, most = 60) {
  for (let i = 0; i < most; i++) {
    if (await locator.evaluate((el) => el === document.activeElement)) return;
    await page.keyboard.press('Tab');
  }
  throw new Error(`${locator} is not reached with Tab`);
}

// Waits until the game has `plies` moves and it is the person's turn, or the game is over.
async function waitForTurn(page, plies, timeout = 60000) {
  await page.waitForFunction((n) => {
    const state = document.getElementById('status').dataset.state;
    return Number(document.getElementById('moves').dataset.plies) === n && (state === 'person' || state === 'over');
  }, plies, { timeout });
}

// A new game from a FEN, imported by keyboard only; the person plays the
// side to move.
async function startFrom(page, fen) {
  await tabTo(page, page.getByRole('textbox', { name: 'Import' }));
  await page.keyboard.press('ControlOrMeta+a');
  await page.keyboard.type(fen);
  await tabTo(page, page.getByRole('button', { name: 'Import' }));
  await page.keyboard.press('Enter');
  await waitForTurn(page, 0);
}

// A square's box on the screen, with the board as it is turned.
async function squareBox(page, square) {
  const box = await page.locator('#board cg-board').boundingBox();
  const white = await page.locator('#board.orientation-white').count() === 1;
  const file = square.charCodeAt(0) - 97, rank = Number(square[1]) - 1;
  const column = white ? file : 7 - file, row = white ? 7 - rank : rank;
  const size = box.width / 8;
  return { x: box.x + column * size, y: box.y + row * size, width: size, height: size };
}

const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

// axe-core's findings of impact "serious" or "critical" on the page as it is
// now, as lines of text (none when it passes).
async function axeFindings(page) {
  if (!await page.evaluate(() => Boolean(window.axe))) await page.evaluate(axe.source);
  const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return results.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.help}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

module.exports = { runChecks, controlsOf, typeMove, freshPage, tabTo, waitForTurn, startFrom, squareBox, centre, axeFindings };
