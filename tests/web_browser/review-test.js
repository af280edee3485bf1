#!/usr/bin/env node
// The review of a game and the hint, in headless Chromium, by role and
// accessible name:
//
//   review-test.js WEB_DIR
//
// The review: a known 40-move game (review-game.pgn, two Stockfish players
// with Black's 18th move changed to Qe5, which gives the queen away) is
// imported and reviewed. While the progress bar "Review" runs, the page
// stays usable (a move of the record can be looked at); at the end Qe5 is
// named a blunder in "Moves" and shows ??, the graph marks it, both
// accuracies are written, "Next mistake" reaches the position before it,
// with the better move as an arrow and in words, and the PGN carries a NAG
// for every mark and an [%eval] for every move, and still reads as the
// same game. The game is not changed by any of it, and a reload brings
// the review back with it. Stop review: stopped
// half way, nothing more is judged, the game is the same, and going on
// judges only the rest. The hint: on the person's turn an arrow and "Hint: ...",
// which the person plays; the PGN notes the hint, and Hint is off during
// the engine's turn. A game played on the page is offered its review once
// it is over, and a take back drops what was judged of its moves. Nothing may reach the browser's console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');
const { serve, launch, watchErrors, webBuild, shownPosition, positionOf, samePosition } = require('./browser.js');
const { runChecks, typeMove, waitForTurn } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);
const gameText = fs.readFileSync(path.join(__dirname, 'review-game.pgn'), 'utf8');
const known = new Chess();
known.loadPgn(gameText);
// The planted blunder: Black's 18th move, the game's 36th ply.
const blunderPly = 36;

async function importGame(page) {
  await page.getByRole('textbox', { name: 'Import' }).fill(gameText);
  await page.getByRole('button', { name: 'Import', exact: true }).click();
  await waitForTurn(page, known.history().length);
}

// What the page holds of the game: its moves in the record and its position.
function gameShown(page) {
  return page.evaluate(() => ({
    plies: Number(document.getElementById('moves').dataset.plies),
    pgnMoves: document.getElementById('pgn').textContent.split('\n\n').slice(1).join(' '),
  }));
}

const progress = (page) => page.getByRole('progressbar', { name: 'Review' });
const reviewed = (page) => page.waitForFunction(() => document.querySelector('#review-running').hidden, null, { timeout: 180000 });
// The arrows on the board as "from,to" (chessground's hash of a shape holds its squares).
const arrows = (page) => page.locator('#board svg g[cgHash]').evaluateAll((gs) => gs.map((g) =>
  (/([a-h][1-8]),([a-h][1-8])/.exec(g.getAttribute('cgHash')) || []).slice(1).join(',')));

async function theReview(page) {
  await importGame(page);
  await page.getByRole('button', { name: 'Review the game' }).click();
  await progress(page).waitFor();
  if (!await page.getByRole('button', { name: 'Stop review' }).isVisible()) throw new Error('no "Stop review" during the review');
  // The page is usable meanwhile: a move of the record shows its position.
  const started = Date.now();
  await page.getByRole('list', { name: 'Moves' }).getByRole('button').nth(4).click();
  const viewing = await page.locator('#viewing').textContent();
  if (!/after 5 of/.test(viewing) && !/3\. Bf4/.test(viewing)) throw new Error(`a click during the review shows "${viewing}"`);
  if (Date.now() - started > 2000) throw new Error(`a click during the review took ${Date.now() - started} ms`);
  await reviewed(page);
  const seconds = (Date.now() - started) / 1000;

  // The marks in the record, by name.
  const names = await page.getByRole('list', { name: 'Moves' }).getByRole('button')
    .evaluateAll((bs) => bs.map((b) => b.textContent));
  const blunder = page.getByRole('list', { name: 'Moves' }).getByRole('button', { name: /^Qe5\W*blunder$/ });
  if (await blunder.count() !== 1) throw new Error(`Qe5 is not named a blunder: ${names.join(' ')}`);
  if (!/\?\?/.test(await blunder.textContent())) throw new Error(`Qe5 shows "${await blunder.textContent()}", not ??`);
  const marked = { inaccuracy: 0, mistake: 0, blunder: 0 };
  for (const button of await page.getByRole('list', { name: 'Moves' }).getByRole('button').all()) {
    const name = await button.evaluate((b) => b.textContent.replace(/[?!]+(?=,)/, ''));
    const mark = /(inaccuracy|mistake|blunder)$/.exec(name);
    if (mark) marked[mark[1]]++;
  }
  if (!await page.locator(`#eval-graph circle.mark-blunder[data-ply="${blunderPly}"]`).count()) throw new Error('the graph does not mark the blunder');
  const graphMarks = await page.locator('#eval-graph text.mark-sign').count();
  const total = marked.inaccuracy + marked.mistake + marked.blunder;
  if (graphMarks !== total) throw new Error(`the graph shows ${graphMarks} marks, the record ${total}`);
  const accuracy = {};
  for (const side of ['White', 'Black']) {
    const meter = page.getByRole('meter', { name: `${side}'s accuracy` });
    accuracy[side] = await meter.getAttribute('aria-valuetext');
    if (!/^\d+%$/.test(accuracy[side] || '')) throw new Error(`${side}'s accuracy reads "${accuracy[side]}"`);
  }

  // Next mistake, the person's (Black's), up to the one before the blunder.
  let shown = null;
  for (let i = 0; i < 20 && shown !== blunderPly - 1; i++) {
    await page.getByRole('button', { name: 'Next mistake' }).click();
    shown = await page.evaluate(() => Number(document.querySelector('#moves [aria-current]')?.dataset.ply ?? 0));
    const mover = shown % 2 === 0 ? 'white' : 'black';
    if (mover !== 'black') throw new Error(`Next mistake showed the position before a move of White's (ply ${shown + 1})`);
  }
  if (shown !== blunderPly - 1) throw new Error('Next mistake never showed the position before Qe5');
  const advice = await page.locator('#advice').textContent();
  const best = /^Best was (\S+);.*Qe5 was played: a blunder/.exec(advice);
  if (!best) throw new Error(`before Qe5 the words are "${advice}"`);
  const at = new Chess();
  for (const m of known.history().slice(0, blunderPly - 1)) at.move(m);
  const bestMove = at.move(best[1]);
  const drawn = await arrows(page);
  if (drawn.join(' ') !== `${bestMove.from},${bestMove.to}`) throw new Error(`the arrows for ${best[1]} are ${JSON.stringify(drawn)}`);

  // The PGN: the same game, a NAG for each mark, an eval after each move.
  const pgn = await page.locator('#pgn').textContent();
  const back = new Chess();
  back.loadPgn(pgn);
  if (back.history().join(' ') !== known.history().join(' ')) throw new Error(`the annotated PGN reads as another game:\n${pgn}`);
  const nags = { inaccuracy: (pgn.match(/\s\$6\b/g) || []).length, mistake: (pgn.match(/\s\$2\b/g) || []).length, blunder: (pgn.match(/\s\$4\b/g) || []).length };
  if (JSON.stringify(nags) !== JSON.stringify(marked)) throw new Error(`NAGs ${JSON.stringify(nags)}, marks ${JSON.stringify(marked)}`);
  if (!/18\.\.\. Qe5 \$4 \{ ?\[%eval \d+\.\d\d\] ?\}/.test(pgn.replace(/\n/g, ' '))) throw new Error(`no "18... Qe5 $4 {[%eval ...]}" in\n${pgn}`);
  const evals = (pgn.match(/\[%eval (-?\d+\.\d\d|#-?\d+)\]/g) || []).length;
  if (evals !== known.history().length) throw new Error(`${evals} [%eval] comments for ${known.history().length} moves`);

  // The game is as it was.
  await page.getByRole('button', { name: 'Back to the game' }).click();
  const after = await gameShown(page);
  if (after.plies !== known.history().length) throw new Error(`the review left ${after.plies} moves`);
  if (!samePosition(await shownPosition(page), positionOf(known))) throw new Error('the board shows another position after the review');
  // A reload brings the review back with the game.
  await page.reload();
  await waitForTurn(page, known.history().length);
  if (await blunder.count() !== 1) throw new Error('the marks are gone after a reload');
  if (await page.locator('#pgn').textContent() !== pgn) throw new Error('the annotated PGN is not the same after a reload');
  // The review knows the last position already: a hint there is at hand at once.
  await page.getByRole('button', { name: 'Hint' }).click();
  const hint = await page.locator('#advice').textContent();
  if (!/^Hint: \S+ \(/.test(hint)) throw new Error(`a hint in the reviewed position reads "${hint}"`);
  // On a phone the reviewed page still fits the screen's width.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.getByRole('button', { name: 'Next mistake' }).click();
  const wide = await page.evaluate(() => document.documentElement.scrollWidth);
  if (wide > 390) throw new Error(`the reviewed page is ${wide} pixels wide on a 390-pixel phone`);
  return `${seconds.toFixed(1)} s; marks ${JSON.stringify(marked)}; accuracy White ${accuracy.White}, Black ${accuracy.Black}; ` +
    `before Qe5 "${advice}"`;
}

async function stopReview(page) {
  await importGame(page);
  await page.getByRole('button', { name: 'Review the game' }).click();
  await page.waitForFunction(() => Number(document.getElementById('review-progress').value) >= 10, null, { timeout: 60000 });
  await page.getByRole('button', { name: 'Stop review' }).click();
  if (await progress(page).isVisible()) throw new Error('the progress bar stays after Stop review');
  // The positions judged, as the page keeps them with its game.
  const judged = () => page.evaluate(() => {
    const name = Object.keys(localStorage).find((k) => k.startsWith('tormalind-game'));
    return JSON.parse(localStorage.getItem(name)).review.positions.filter(Boolean).length;
  });
  const stopped = await judged();
  await page.waitForTimeout(1500);
  const later = await judged();
  if (later !== stopped) throw new Error(`${later - stopped} more positions judged after Stop review`);
  if (stopped >= known.history().length + 1) throw new Error('the review was done before it was stopped');
  const shown = await gameShown(page);
  if (shown.plies !== known.history().length) throw new Error(`Stop review left ${shown.plies} moves`);
  // Going on judges only the rest.
  await page.getByRole('button', { name: 'Review the game (go on)' }).click();
  const rest = Number(await page.locator('#review-progress').getAttribute('max'));
  if (rest !== known.history().length + 1 - stopped) throw new Error(`going on after ${stopped} positions judges ${rest} more`);
  await reviewed(page);
  if (await judged() !== known.history().length + 1) throw new Error(`${await judged()} positions judged after going on`);
  return `stopped after ${stopped} of ${known.history().length + 1} positions, then the other ${rest}`;
}

async function theHint(page) {
  await page.getByRole('button', { name: 'New game as White' }).click();
  await waitForTurn(page, 0);
  const hint = page.getByRole('button', { name: 'Hint' });
  await hint.click();
  await page.waitForFunction(() => /^Hint: /.test(document.getElementById('advice').textContent), null, { timeout: 30000 });
  const words = await page.locator('#advice').textContent();
  const san = /^Hint: (\S+) \((.+)\)$/.exec(words);
  if (!san) throw new Error(`the hint reads "${words}"`);
  const move = new Chess().move(san[1]);
  const drawn = await arrows(page);
  if (drawn.join(' ') !== `${move.from},${move.to}`) throw new Error(`the arrows for the hint ${san[1]} are ${JSON.stringify(drawn)}`);
  await typeMove(page, san[1]);
  const duringEngine = await hint.isDisabled();
  await waitForTurn(page, 2);
  if (!duringEngine) throw new Error('Hint is on during the engine\u2019s turn');
  if ((await arrows(page)).length) throw new Error('the hint\u2019s arrow stays after the move');
  const pgn = await page.locator('#pgn').textContent();
  if (!pgn.includes(`{A hint was asked for here: ${san[1]}} 1. ${san[1]}`)) throw new Error(`the PGN does not note the hint:\n${pgn}`);
  return `"${words}", played, noted in the PGN`;
}

// A game played on the page is offered its review only once it is over;
// after a take back, what the review judged of the moves taken back is gone.
async function afterAGame(page) {
  await page.getByRole('button', { name: 'New game as White' }).click();
  await waitForTurn(page, 0);
  const offer = page.getByRole('button', { name: /Review the game/ });
  for (const [i, move] of ['e4', 'Qh5', 'Bc4'].entries()) {
    await typeMove(page, move);
    await waitForTurn(page, 2 * i + 2);
    if (await offer.isVisible()) throw new Error(`"Review the game" during the game, after ${move}`);
  }
  await page.getByRole('button', { name: 'Resign', exact: true }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Yes, resign' }).click();
  await offer.waitFor({ timeout: 5000 });
  await offer.click();
  await reviewed(page);
  const accuracy = await page.getByRole('meter', { name: "White's accuracy" }).getAttribute('aria-valuetext');
  if (!/^\d+%$/.test(accuracy)) throw new Error(`after the review White's accuracy reads "${accuracy}"`);
  const said = await page.locator('#advice').textContent();
  if (!said.startsWith(`The review is done: White's accuracy ${accuracy}`)) throw new Error(`at the end of the review the words are "${said}"`);
  const evals = async () => ((await page.locator('#pgn').textContent()).match(/\[%eval /g) || []).length;
  if (await evals() !== 6) throw new Error(`${await evals()} [%eval] comments for 6 moves`);
  // Taken back: the last two moves lose their scores, and the review is offered no more.
  await page.getByRole('button', { name: 'Take back' }).click();
  await waitForTurn(page, 4);
  if (await evals() !== 4) throw new Error(`after a take back, ${await evals()} [%eval] comments for 4 moves`);
  if (await offer.isVisible()) throw new Error('"Review the game" in a game going on again');
  return `White's accuracy ${accuracy}`;
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  let page = null, errors = [];
  // Each check in a page of its own.
  const fresh = (check) => async () => {
    if (page) await page.close();
    page = await browser.context.newPage();
    errors = watchErrors(page);
    await page.goto(`${server.url}/`);
    return check(page);
  };
  let failed;
  try {
    failed = await runChecks('the review and the hint in Chromium', [
      ['the review of a known game', fresh(theReview)],
      ['Stop review', fresh(stopReview)],
      ['the hint', fresh(theHint)],
      ['the review after a game on the page', fresh(afterAGame)],
    ], { errors: () => errors, page: () => page, shot: 'review-test' });
  } finally {
    await browser.close();
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
