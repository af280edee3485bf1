#!/usr/bin/env node
// Faults that a person met playing the page, each played again the way they
// met it, by role and accessible name, in headless Chromium:
//
//   faults-test.js WEB_DIR [CASE...]      (CASE: a word of a check's name, to run only those)
//
// castling rights that cannot exist, and an engine move the page finds
// illegal (from a stand-in engine); a typed capture-promotion; an imported
// PGN's players, notes and result; the level and the clock changed during a
// game; the evaluation at the end, looking back, and its contrast; a random
// move at a low level; the position shown when looking back, in words; a
// resignation asked first; short and impossible FENs; tap targets and text
// sizes on a phone, and the coordinates in the dark; two tabs; the pace of
// the engine's replies; a line that ends in stalemate.
// Nothing may reach the browser's console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const path = require('path');
const { Chess } = require('chess.js');
const { serve, launch, watchErrors, webBuild } = require('./browser.js');
const { runChecks, controlsOf, typeMove, freshPage, waitForTurn } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);

// A stand-in for the engine's worker: it starts as the engine does and
// answers each "go" with the next of `replies`, a list of lines (thinking
// lines and a move line) for each search.
const standIn = (replies) => `
const replies = ${JSON.stringify(replies)};
onmessage = (e) => {
  for (const line of String(e.data).split('\\n')) {
    if (line === 'protover 2') postMessage('feature done=1');
    if (line === 'go') for (const out of replies.shift() || []) postMessage(out);
  }
};`;

const controls = controlsOf;

function check(condition, message) { if (!condition) throw new Error(message); }

// Waits until the game has `plies` moves and it is the person's turn or the
// game is over; resolves with the controls.
async function waitTurn(page, plies, timeout = 60000) {
  await waitForTurn(page, plies, timeout);
  return controls(page);
}

async function importText(page, text) {
  const c = controls(page);
  await c.importText.fill(text);
  await c.importButton.click();
}

const fresh = freshPage;

// 1. Castling rights whose rook is not there are dropped at import; an
// engine move that the page finds illegal is said, and the game goes on.
async function impossibleCastling(page, url, standInUrl) {
  const c = await fresh(page, url);
  await importText(page, 'r3k3/pppp4/8/8/8/8/PPPP4/R3K3 w KQkq - 0 1');
  await waitTurn(page, 0);
  await typeMove(page, 'e1g1');
  const said = await page.locator('#move-message').textContent();
  check(/not a legal move/.test(said), `e1g1 without a rook on h1 got "${said}"`);
  check(await c.moves.getByRole('button').count() === 0, 'castling without a rook was played');
  check(/\[FEN "r3k3\/pppp4\/8\/8\/8\/8\/PPPP4\/R3K3 w Qq - 0 1"\]/.test(await c.pgn.textContent()), `the PGN's FEN:\n${await c.pgn.textContent()}`);
  check(/castling rights Kk were dropped/.test(await c.message.textContent()), `the import said "${await c.message.textContent()}"`);
  // The stand-in engine castles where it cannot.
  await fresh(page, standInUrl);
  await typeMove(page, 'e4');
  const s = await waitTurn(page, 2);
  const text = await s.status.textContent();
  check(/move e1g1 is not legal here, so the page played \S+ for it/.test(text) && /Your move$/.test(text), `after an illegal engine move the status says "${text}"`);
  await typeMove(page, 'd4');
  await waitTurn(page, 4);
  return `"${text}"`;
}

// 2. axb8 and ab8 name no piece: the choice of piece opens.
async function capturePromotion(page, url) {
  const c = await fresh(page, url);
  for (const typed of ['axb8', 'ab8']) {
    await importText(page, '1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1');
    await waitTurn(page, 0);
    await typeMove(page, typed);
    const choice = page.getByRole('group', { name: /Promote the pawn on b8/ });
    await choice.waitFor({ timeout: 3000 }).catch(() => {});
    check(await choice.isVisible(), `${typed} opened no choice of piece; the moves are ${await c.moves.getByRole('button').allTextContents()}`);
    await choice.getByRole('button', { name: 'Rook' }).click();
    await waitTurn(page, 2);
    check(/^axb8=R/.test(await c.moves.getByRole('button').first().textContent()), `${typed} then Rook played ${await c.moves.getByRole('button').first().textContent()}`);
  }
  return 'axb8 and ab8 ask for the piece';
}

// 3. An imported PGN keeps its players, headers, comments and NAGs; a
// finished one is shown finished, with its result.
async function importedPgn(page, url) {
  const c = await fresh(page, url);
  await importText(page, [
    '[Event "Club championship"]', '[White "Anna Berg"]', '[Black "Carl Dahl"]', '[Result "1-0"]', '',
    '{A sharp game.} 1. e4 e5 2. Nf3 $1 Nc6 3. Bb5 a6?! {Morphy\'s defence.} 4. Ba4 Nf6 1-0',
  ].join('\n'));
  await waitTurn(page, 8);
  const pgn = await c.pgn.textContent();
  for (const wanted of ['[Event "Club championship"]', '[White "Anna Berg"]', '[Black "Carl Dahl"]', '[Result "1-0"]',
    '{A sharp game.}', 'Nf3 $1', 'a6 $6 {Morphy\'s defence.}']) {
    check(pgn.includes(wanted), `the PGN has no ${wanted}:\n${pgn}`);
  }
  const status = await c.status.textContent();
  check(/^White won \(1-0\)/.test(status), `a game imported as 1-0 says "${status}"`);
  check(!/you play/i.test(await c.message.textContent()), `the import said "${await c.message.textContent()}"`);
  check(await c.evaluation.getAttribute('aria-valuetext') === '1-0', `the evaluation reads ${await c.evaluation.getAttribute('aria-valuetext')}`);
  // A game that ended in mate: the winner by colour, not "Tormalind".
  await importText(page, '[White "A"]\n[Black "B"]\n\n1. f3 e5 2. g4 Qh4# 0-1');
  await waitTurn(page, 4);
  const mate = await c.status.textContent();
  check(/^Black won by checkmate/.test(mate), `an imported mate says "${mate}"`);
  // A PGN that names no players is the person's game against the engine.
  await importText(page, '1. e4 e5 2. Nf3 *');
  await waitTurn(page, 3);
  const own = await c.pgn.textContent();
  check(own.includes('[White "Tormalind"]') && own.includes('[Black "You"]'), `a PGN without players:\n${own}`);
  return `"${status}", "${mate}"`;
}

// 4. The level and the clock changed during a game are for the next game.
async function optionsMidGame(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  await c.timeControl.selectOption('3+2');
  await typeMove(page, 'e4');
  await waitTurn(page, 2);
  await c.timeControl.selectOption('10+5');
  await c.level.selectOption('8');
  const white = await c.whiteClock.textContent();
  check(/^3:0\d$/.test(white), `the time control changed in the game: White's clock reads ${white}`);
  check(/next game/.test(await c.message.textContent()), `the change got the message "${await c.message.textContent()}"`);
  // A reload keeps both: the game's own options, and the choices for the next one.
  for (const when of ['after the change', 'after a reload']) {
    if (when === 'after a reload') {
      await page.reload();
      await waitTurn(page, 2);
    }
    const pgn = await c.pgn.textContent();
    check(/\[Level "1"\]/.test(pgn) && /\[TimeControl "180\+2"\]/.test(pgn), `${when}, the PGN of the game:\n${pgn}`);
    check(await c.level.inputValue() === '8' && await c.timeControl.inputValue() === '10+5', `${when}, the choices are ${await c.level.inputValue()} and ${await c.timeControl.inputValue()}`);
  }
  await c.newWhite.click();
  await waitTurn(page, 0);
  check(await c.whiteClock.textContent() === '10:00', `the next game's clock reads ${await c.whiteClock.textContent()}`);
  check(/\[Level "8"\]/.test(await c.pgn.textContent()), 'the next game is not at level 8');
  return `White's clock ${white} after the change`;
}

// 5. The evaluation follows the position shown, says the result at the end,
// and its text reads at 4.5 to 1.
async function evaluationShown(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('4');
  // Black (the person) is a queen down.
  await importText(page, '4k3/8/8/8/8/8/8/3QK3 b - - 0 1');
  await waitTurn(page, 0);
  await typeMove(page, 'Kf7');
  await waitTurn(page, 2);
  const latest = await c.evaluation.getAttribute('aria-valuetext');
  check(/^(\+\d|#\d)/.test(latest), `a queen up the evaluation reads ${latest}`);
  await c.moves.getByRole('button').first().click();
  const looking = await c.evaluation.getAttribute('aria-valuetext');
  check(looking === '0.00', `at the person's first move (no score yet) the evaluation reads ${looking}, the latest ${latest}`);
  check(await c.graph.locator('[data-shown="1"]').count() === 1, 'the graph marks no ply while looking back');
  check(/^Looking at the position after 1(…|\.\.\.) Kf7/.test(await c.status.textContent()), `looking back the status says "${await c.status.textContent()}"`);
  await page.keyboard.press('End');
  check(await c.evaluation.getAttribute('aria-valuetext') === latest, 'End does not bring the latest evaluation back');
  // The person mates: the bar says the result.
  await importText(page, '6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1');
  await waitTurn(page, 0);
  await typeMove(page, 'Ra8');
  await waitTurn(page, 1);
  const end = await c.evaluation.getAttribute('aria-valuetext');
  check(end === '1-0', `after the mate the evaluation reads ${end}`);
  // The text's contrast with what is behind it: its own background, or,
  // where it has none, the darker and the lighter half of the bar.
  const ratio = await page.evaluate(() => {
    const text = document.querySelector('#evaluation .eval-text');
    const rgb = (css) => css.match(/[\d.]+/g).map(Number);
    const lum = ([r, g, b]) => [r, g, b].map((v) => { const x = v / 255; return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; })
      .reduce((s, x, i) => s + x * [0.2126, 0.7152, 0.0722][i], 0);
    const contrast = (a, b) => { const [p, q] = [lum(a), lum(b)].sort((x, y) => y - x); return (p + 0.05) / (q + 0.05); };
    const colour = rgb(getComputedStyle(text).color);
    const own = rgb(getComputedStyle(text).backgroundColor);
    if (own.length < 4 || own[3] > 0.99) return contrast(colour, own);
    const halves = [getComputedStyle(document.getElementById('evaluation')).backgroundColor,
      getComputedStyle(document.querySelector('#evaluation .eval-white')).backgroundColor];
    return Math.min(...halves.map((h) => contrast(colour, rgb(h))));
  });
  check(ratio >= 4.5, `the evaluation's text reads at ${ratio.toFixed(2)} to 1`);
  return `${latest}, looking back 0.00, at the end ${end}, contrast ${ratio.toFixed(1)} to 1`;
}

// 6. At level 1 a random move instead of the engine's is said in the Thinking table.
async function randomMoveSaid(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  const game = new Chess();
  for (let tries = 0; tries < 16; tries++) {
    const mine = game.moves().find((m) => { const g = new Chess(game.fen()); g.move(m); return !g.isGameOver(); });
    game.move(mine);
    await typeMove(page, mine);
    await waitTurn(page, game.history().length + 1);
    const played = await c.moves.getByRole('button').last().textContent();
    game.move(played);
    const table = page.getByRole('table');
    const best = (await table.locator('tbody tr:not(.note) td:last-child').first().textContent()).split(' ')[0];
    if (best === played) continue;
    const note = await table.getByText(/random/).allTextContents();
    check(note.length === 1 && note[0].includes(played) && note[0].includes(best), `the engine's line begins ${best}, the page played ${played}, and the table says ${JSON.stringify(note)}`);
    return note[0];
  }
  throw new Error('no random move at level 1 in 16 moves');
}

// 7. Stepping through "Moves" says the position shown, counted in moves.
async function positionShownSaid(page, url) {
  const c = await fresh(page, url);
  await importText(page, '1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 *');
  await waitTurn(page, 10);
  await c.moves.getByRole('button', { name: 'Nf6' }).click();
  const said = await c.status.textContent();
  check(/after 4(…|\.\.\.) Nf6 \(move 4 of 5\)/.test(said), `at 4… Nf6 the status says "${said}"`);
  await page.keyboard.press('ArrowRight');
  const next = await c.status.textContent();
  check(/after 5\. O-O \(move 5 of 5\)/.test(next), `at 5. O-O the status says "${next}"`);
  check(!/of 10 moves/.test(await page.locator('#viewing').textContent()), `the note says "${await page.locator('#viewing').textContent()}"`);
  return `"${said}"`;
}

// 8. Resign asks first; "Keep playing" keeps the game.
async function resignAsks(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  await typeMove(page, 'e4');
  await waitTurn(page, 2);
  await c.resign.click();
  const question = page.getByRole('dialog');
  await question.waitFor({ timeout: 2000 }).catch(() => {});
  check(await question.isVisible(), `Resign asked nothing; the status says "${await c.status.textContent()}"`);
  await question.getByRole('button', { name: 'Keep playing' }).click();
  check(/Your move/.test(await c.status.textContent()), `after "Keep playing" the status says "${await c.status.textContent()}"`);
  await c.resign.click();
  await page.getByRole('dialog').getByRole('button', { name: 'Yes, resign' }).click();
  await waitTurn(page, 2);
  await page.waitForFunction(() => document.querySelector('[role=status]').dataset.state === 'over', null, { timeout: 2000 });
  const status = await c.status.textContent();
  check(/^Tormalind won: you resigned/.test(status), `after "Yes, resign" the status says "${status}"`);
  return `"${status}"`;
}

// 9. A FEN without its last fields gets their defaults; impossible positions are refused in words.
async function shortAndImpossibleFens(page, url) {
  const c = await fresh(page, url);
  const played = [
    ['four fields', 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -', 'e4'],
    ['the board alone', '4k3/8/8/8/8/8/8/R3K3', 'O-O-O'],
  ];
  for (const [what, fen, move] of played) {
    await importText(page, fen);
    await waitTurn(page, 0);
    check(/Imported/.test(await c.message.textContent()), `${what}: the import said "${await c.message.textContent()}"`);
    await typeMove(page, move);
    await waitTurn(page, 2);
  }
  const refused = [
    ['nine black pawns', '4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1', /9 pawns/],
    ['seventeen white pieces', 'rnbqkbnr/pppppppp/8/8/8/N7/PPPPPPPP/RNBQKBNR w KQkq - 0 1', /17 pieces/],
    ['three white queens and eight pawns', '4k3/8/8/8/8/8/PPPPPPPP/QQQ1K3 w - - 0 1', /more pieces than its pawns/],
    ['a pawn on the last rank', 'P3k3/8/8/8/8/8/8/4K3 w - - 0 1', /first or last rank/],
    ['the side not to move in check', '4k3/4R3/8/8/8/8/8/4K3 w - - 0 1', /not to move .*in check/],
  ];
  for (const [what, fen, reason] of refused) {
    await importText(page, fen);
    const said = await c.message.textContent();
    check(reason.test(said) && !/space-delimited|Invalid FEN/.test(said), `${what}: the import said "${said}"`);
  }
  return `${played.length} played, ${refused.length} refused`;
}

// 10. On a phone: tap targets of 44 by 44 pixels, text of 16 pixels in the
// boxes; the coordinates read at 4.5 to 1 in the dark scheme too.
async function phoneSizes(page, url) {
  await page.setViewportSize({ width: 390, height: 844 });
  await fresh(page, url);
  const small = await page.evaluate(() => {
    const out = [];
    for (const el of document.querySelectorAll('select, input, textarea, .controls button, #import')) {
      if (!el.getClientRects().length) continue;
      const target = el.type === 'checkbox' && el.closest('label') ? el.closest('label') : el;
      const r = target.getBoundingClientRect();
      const name = el.id || el.textContent;
      if (el.type !== 'checkbox' && el.tagName !== 'BUTTON' && parseFloat(getComputedStyle(el).fontSize) < 16) {
        out.push(`${name}: text ${getComputedStyle(el).fontSize}`);
      }
      if (el.tagName !== 'TEXTAREA' && (r.width < 44 || r.height < 44)) out.push(`${name}: ${r.width.toFixed(0)} x ${r.height.toFixed(0)}`);
    }
    return out;
  });
  const faint = [], worst = [];
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    const low = await coordinateContrast(page);
    worst.push(low.ratio);
    if (process.env.SHOW_COORDS) console.log(scheme, JSON.stringify(low));
    if (low.ratio < 4.5) faint.push(`${scheme}: coordinate ${low.text} drawn rgb(${low.drawn}) on rgb(${low.square}): ${low.ratio.toFixed(2)} to 1`);
  }
  await page.emulateMedia({ colorScheme: 'light' });
  check(!small.length && !faint.length, [small.length ? `too small on a phone: ${small.join('; ')}` : '', ...faint].filter(Boolean).join('; '));
  return `coordinates at ${worst.map((r) => r.toFixed(2)).join(' and ')} to 1`;
}

// The lowest contrast of a coordinate with the pixels of its square beside
// it, from a screenshot of the board with its pieces hidden.
async function coordinateContrast(page) {
  const hide = await page.addStyleTag({ content: '#board piece { visibility: hidden; }' });
  const shot = await page.locator('#board cg-board').screenshot();
  await hide.evaluate((el) => el.remove());
  const low = await page.evaluate(async (data) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (ch) => ch.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const lum = ([r, gr, b]) => [r, gr, b].map((v) => { const c = v / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; })
      .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const board = document.querySelector('#board cg-board').getBoundingClientRect();
    const scale = image.width / board.width;
    let worst = { ratio: Infinity };
    for (const coord of document.querySelectorAll('#board coords coord')) {
      const range = document.createRange();
      range.selectNodeContents(coord);
      const t = range.getBoundingClientRect();
      // The text's colour as drawn: the pixel of the text box furthest from
      // the square's colour, which is read just outside the text.
      const px = (x, y) => g.getImageData(Math.round((x - board.x) * scale), Math.round((y - board.y) * scale), 1, 1).data;
      const ranks = coord.parentElement.classList.contains('ranks');
      const square = px(ranks ? t.left - 3 : t.right + 3, t.top + t.height / 2);
      let far = square, most = 0;
      for (let x = t.left; x < t.right; x += 1) {
        for (let y = t.top; y < t.bottom; y += 1) {
          const p = px(x, y);
          const d = Math.abs(lum(p) - lum(square));
          if (d > most) { most = d; far = p; }
        }
      }
      const [a, b] = [lum(square), lum(far)].sort((p, q) => q - p);
      const ratio = (a + 0.05) / (b + 0.05);
      if (ratio < worst.ratio) worst = { ratio, text: coord.textContent, square: [...square.slice(0, 3)], drawn: [...far.slice(0, 3)] };
    }
    return worst;
  }, shot.toString('base64'));
  return low;
}

// 11. A second tab does not take over the game of the first, and closing
// both leaves the first one's game kept.
async function twoTabs(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  await typeMove(page, 'e4');
  await waitTurn(page, 2);
  const second = await page.context().newPage();
  const errors = watchErrors(second);
  await second.goto(url);
  const s = await waitTurn(second, 0, 10000).catch(async () => { throw new Error(`the second tab shows ${await controls(second).moves.getByRole('button').count()} moves, not a game of its own`); });
  check(/open in another tab/.test(await s.message.textContent()), `the second tab said "${await s.message.textContent()}"`);
  await typeMove(second, 'd4');
  await waitTurn(second, 2);
  await second.close({ runBeforeUnload: true });
  await typeMove(page, 'Nf3');
  await waitTurn(page, 4);
  const first = await c.moves.getByRole('button').allTextContents();
  await page.goto(`${url}blank.html`);
  await page.goto(url);
  const again = await waitTurn(page, 4).catch(() => { throw new Error('the first tab\'s game did not come back'); });
  const moves = await again.moves.getByRole('button').allTextContents();
  check(JSON.stringify(moves) === JSON.stringify(first), `the kept game is ${moves.join(' ')}, the first tab's ${first.join(' ')}`);
  check(!errors.length, errors.join('\n'));
  return `the first tab's ${first.join(' ')} kept`;
}

// 12. At level 1 the reply comes no sooner than about half a second after the person's move.
async function replyPace(page, url) {
  const c = await fresh(page, url);
  await c.level.selectOption('1');
  const waited = await page.evaluate(() => new Promise((done) => {
    const list = document.getElementById('moves');
    const box = document.getElementById('move');
    let at = null;
    const observer = new MutationObserver(() => {
      const plies = Number(list.dataset.plies);
      if (plies === 1 && at === null) at = performance.now();
      if (plies === 2) { observer.disconnect(); done(performance.now() - at); }
    });
    observer.observe(list, { attributes: true });
    box.value = 'e4';
    box.form.requestSubmit();
  }));
  check(waited >= 450, `the reply came ${waited.toFixed(0)} ms after the person's move`);
  return `${waited.toFixed(0)} ms`;
}

// A line that ends in stalemate reads 0.00, whatever score it came with
// (from the stand-in engine: the old score of a stalemate, the lost king).
async function stalemateLine(page, url) {
  const c = await fresh(page, url);
  await importText(page, '8/k7/1QK5/8/8/8/8/8 b - - 0 1');
  await waitTurn(page, 0);
  await typeMove(page, 'Ka8');
  await waitTurn(page, 2);
  const table = await page.getByRole('table').locator('tbody tr td:nth-child(2)').first().textContent();
  check(table === '0.00', `the line to stalemate reads ${table} in the Thinking table`);
  check(/stalemate/.test(await c.status.textContent()), `the status says "${await c.status.textContent()}"`);
  return `${table}, "${await c.status.textContent()}"`;
}

async function main() {
  const blank = { '/blank.html': '<!doctype html><link rel="icon" href="data:,"><title>blank</title>' };
  const server = await serve(site, blank);
  const castles = await serve(site, { ...blank, '/tormalind-worker.js': standIn([['move e1g1'], ['move e8g8'], ['move e8g8']]) });
  const stalemates = await serve(site, { ...blank, '/tormalind-worker.js': standIn([['4 200000 0 103 c6-b5 a8-a7 b6xa7', 'move c6b5']]) });
  const url = `${server.url}/`;
  const browser = await launch({ serviceWorkers: 'block' });
  let page = null, errors = [];
  const onNewPage = (run) => async () => {
    if (page) await page.close();
    page = await browser.context.newPage();
    errors = watchErrors(page);
    return run(page);
  };
  const checks = [
    ['1. impossible castling rights, an illegal engine move', onNewPage((p) => impossibleCastling(p, url, `${castles.url}/`))],
    ['2. a typed capture-promotion asks for the piece', onNewPage((p) => capturePromotion(p, url))],
    ['3. an imported PGN keeps its players, notes and result', onNewPage((p) => importedPgn(p, url))],
    ['4. level and clock changed during a game', onNewPage((p) => optionsMidGame(p, url))],
    ['5. the evaluation of the position shown', onNewPage((p) => evaluationShown(p, url))],
    ['6. a random move is said', onNewPage((p) => randomMoveSaid(p, url))],
    ['7. the position shown is said, in moves', onNewPage((p) => positionShownSaid(p, url))],
    ['8. resign asks first', onNewPage((p) => resignAsks(p, url))],
    ['9. short and impossible FENs', onNewPage((p) => shortAndImpossibleFens(p, url))],
    ['10. tap targets, text and coordinates on a phone', onNewPage((p) => phoneSizes(p, url))],
    ['11. two tabs', onNewPage((p) => twoTabs(p, url))],
    ['12. the reply waits for the person\'s move', onNewPage((p) => replyPace(p, url))],
    ['a line to stalemate reads 0.00', onNewPage((p) => stalemateLine(p, `${stalemates.url}/`))],
  ];
  const only = process.argv.slice(3);
  const chosen = only.length ? checks.filter(([name]) => only.some((w) => name.includes(w))) : checks;
  let failed = 1;
  try {
    failed = await runChecks('the faults met in play, in Chromium', chosen, { errors: () => errors, page: () => page, shot: 'faults-test' });
  } finally {
    await browser.close();
    await Promise.all([server.close(), castles.close(), stalemates.close()]);
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
