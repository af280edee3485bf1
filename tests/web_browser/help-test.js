#!/usr/bin/env node
// Help during the game, at desktop and at phone size, every control found
// by its role and name:
//
//   help-test.js WEB_DIR [CASE...]      (CASE: a word of a case's name, to run only those)
//
// a new game of a random colour (both colours come, the status says which,
// the board is turned to it and the engine opens when the person is Black);
// the sounds (a move, a capture, a check and the end each play their own
// notes through the Web Audio API; none when "Sounds" is off, and the choice
// outlives a reload); a premove set while the engine thinks and played when
// the turn comes, and one cancelled by a click elsewhere; the material of a
// game with captures, at its end and at a move looked back at; the opening
// of known lines, its table fetched only once a game has a move, and the
// PGN's ECO and Opening headers; a position set up (pieces put on and taken
// off, castling rights, impossible ones refused in words) and played from,
// and one typed as a FEN by keyboard alone;
// Copy FEN and Copy link, and the link opened in a fresh page, for a game
// from the start and one from a set-up position.
// Nothing may reach the console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const path = require('path');
const { Chess } = require('chess.js');
const { serve, launch, watchErrors, webBuild, shownPosition, samePosition } = require('./browser.js');
const { controlsOf, freshPage, runChecks, tabTo, typeMove, waitForTurn } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm', 'openings.json']);
const sizes = [{ name: 'desktop', width: 1100, height: 760 }, { name: 'phone', width: 390, height: 844 }];

function check(condition, message) { if (!condition) throw new Error(message); }

// The page's controls by role and name, those of help during the game too.
function controls(page) {
  const button = (name) => page.getByRole('button', { name, exact: true });
  return {
    ...controlsOf(page),
    random: button('New game, random colour'),
    sounds: page.getByRole('checkbox', { name: 'Sounds' }),
    material: page.getByRole('group', { name: 'Material' }),
    opening: page.getByRole('group', { name: 'Opening' }),
    setUp: button('Set up a position'),
    copyFen: button('Copy FEN'), copyLink: button('Copy link'),
  };
}

// The page with no game kept, at level 1 for quick replies.
async function fresh(page, url) {
  await freshPage(page, url);
  const c = controls(page);
  await c.level.selectOption('1');
  return c;
}

async function importText(page, text, plies) {
  const c = controls(page);
  await c.importText.fill(text);
  await c.importButton.click();
  await waitForTurn(page, plies);
}

// The middle of a square of a board (the play board, or the editor's) on the screen.
async function squarePoint(page, board, square) {
  await page.locator(board).scrollIntoViewIfNeeded();
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const box = await page.locator(`${board} cg-board`).boundingBox();
  const white = await page.locator(`${board}.orientation-white`).count() === 1;
  const file = square.charCodeAt(0) - 97, rank = Number(square[1]) - 1;
  const column = white ? file : 7 - file, row = white ? 7 - rank : rank;
  return { x: box.x + (column + 0.5) * box.width / 8, y: box.y + (row + 0.5) * box.height / 8 };
}

// A click on a square, and the board's drawing of it (on the next frames).
async function clickSquare(page, board, square) {
  const p = await squarePoint(page, board, square);
  await page.mouse.click(p.x, p.y);
  await page.evaluate(() => new Promise((done) => setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(done)), 5)));
}

// The squares the board marks as those of the premove set (the board hides
// the marks it no longer needs rather than taking them away).
const premoveMarks = (page) => page.evaluate(() => [...document.querySelectorAll('#board square.current-premove')]
  .filter((s) => s.style.display !== 'none').length);

// A new game of a random colour, again and again until both colours have come.
async function randomColour(page, url) {
  const c = await fresh(page, url);
  const seen = new Set();
  for (let i = 0; i < 16 && seen.size < 2; i++) {
    await c.random.click();
    const colour = await page.locator('#board.orientation-white').count() ? 'White' : 'Black';
    // Playing Black, the person waits for the engine's first move.
    await waitForTurn(page, colour === 'White' ? 0 : 1);
    const text = await c.status.textContent();
    check(text.includes(`You play ${colour}, drawn at random`), `a random game with the board turned to ${colour}, and the status "${text}"`);
    seen.add(colour);
  }
  check(seen.size === 2, `16 random games, all as ${[...seen]}`);
  return 'both colours drawn, each said in the status';
}

// The notes played: the frequency of the first note of each sound, in the
// order played, recorded by an init script around the Web Audio API.
const notes = (page) => page.evaluate(() => window.soundsPlayed.slice());

async function soundsCase(page, url) {
  const c = await fresh(page, url);
  check(await c.sounds.isChecked(), 'the sounds are off on a first visit');
  const tunes = { move: 520, capture: 330, check: 880, end: 660 };
  const heard = async (action, plies, expected, what) => {
    const before = (await notes(page)).length;
    await action();
    await waitForTurn(page, plies);
    await page.waitForTimeout(100);
    const now = (await notes(page)).slice(before);
    check(now[0] === expected, `${what}: the first note played was ${now[0]}, not ${expected} (all: ${now})`);
    return now;
  };
  // A capture (the engine's reply then sounds too).
  await importText(page, 'k7/8/8/3p4/4P3/8/8/K7 w - - 0 1', 0);
  await heard(() => typeMove(page, 'exd5'), 2, tunes.capture, 'a capture');
  // A check.
  await importText(page, 'k7/8/8/8/8/8/8/K5R1 w - - 0 1', 0);
  await heard(() => typeMove(page, 'Rg8+'), 2, tunes.check, 'a check');
  // The end of the game: mate with the rook.
  await importText(page, '6k1/5ppp/8/8/8/8/1P3PPP/R5K1 w - - 0 1', 0);
  const end = await heard(() => typeMove(page, 'Ra8'), 1, tunes.end, 'a checkmate');
  check(end.length === 1, `the end played ${end.length} sounds`);
  // A quiet move, and the engine's reply.
  await c.newWhite.click();
  await waitForTurn(page, 0);
  const quiet = await heard(() => typeMove(page, 'e4'), 2, tunes.move, 'a move');
  check(quiet.length === 2, `a move and its reply played ${quiet.length} sounds`);
  // Off, and kept off across a reload; then on again, kept on.
  await c.sounds.uncheck();
  await page.reload();
  await waitForTurn(page, 2);
  check(!await controls(page).sounds.isChecked(), 'the sounds are back on after a reload');
  const silent = (await notes(page)).length;
  await typeMove(page, 'd4');
  await waitForTurn(page, 4);
  check((await notes(page)).length === silent, 'sounds while "Sounds" is off');
  await controls(page).sounds.check();
  await page.reload();
  await waitForTurn(page, 4);
  check(await controls(page).sounds.isChecked(), 'the sounds are off after a reload');
  return 'a move, a capture, a check and the end each with their notes; off is silent; kept across reloads';
}

// While the engine thinks: a premove d2-d4 is played as soon as the reply
// comes; then a premove g1-f3 cancelled by a click on an empty square.
async function premove(page, url) {
  const c = await fresh(page, url);
  // The top level, a long time a move: the engine thinks while the premove is set.
  await c.level.selectOption('8');
  await c.seconds.selectOption('10');
  await c.newWhite.click();
  await waitForTurn(page, 0);
  await typeMove(page, 'e4');
  await page.waitForFunction(() => document.getElementById('status').dataset.state === 'engine');
  await clickSquare(page, '#board', 'd2');
  await clickSquare(page, '#board', 'd4');
  const set = await premoveMarks(page);
  const state = await page.locator('#status').getAttribute('data-state');
  check(set === 2 && state === 'engine', `a premove while the engine thinks: ${set} squares marked, the status in state ${state}`);
  // Said to screen readers too.
  const note = await page.locator('#premove-note').textContent();
  check(/^Premove d2 to d4: played when your turn comes/.test(note), `the premove is told as "${note}"`);
  await page.waitForFunction(() => Number(document.getElementById('moves').dataset.plies) >= 3, null, { timeout: 60000 });
  const texts = await c.moves.getByRole('button').allTextContents();
  check(texts[2] === 'd4', `after the reply the premove d4 was not played: ${texts.join(' ')}`);
  await page.waitForFunction(() => document.getElementById('status').dataset.state === 'engine');
  // A premove, then a click on an empty square cancels it.
  await clickSquare(page, '#board', 'g1');
  await clickSquare(page, '#board', 'f3');
  check(await premoveMarks(page) === 2, 'the second premove is not marked');
  await clickSquare(page, '#board', 'a5');
  check(await premoveMarks(page) === 0, 'a click elsewhere left the premove marked');
  check(await page.locator('#premove-note').textContent() === '', 'the cancelled premove is still told');
  await waitForTurn(page, 4, 60000);
  await page.waitForTimeout(300);
  const after = await c.moves.getByRole('button').allTextContents();
  check(after.length === 4, `the cancelled premove was played: ${after.join(' ')}`);
  await c.seconds.selectOption('1');
  return `${texts.slice(0, 3).join(' ')}: the premove played on the reply; a cancelled one not`;
}

// Captures on both sides, at the end and looking back.
async function material(page, url) {
  const c = await fresh(page, url);
  await importText(page, '1. e4 f5 2. exf5 g6 3. fxg6 Nf6 4. gxh7 Rxh7', 8);
  const text = async () => (await c.material.textContent()).replace(/\s+/g, ' ');
  const end = await text();
  check(/White has taken .*3 pawns \+2/.test(end) && /Black has taken .*1 pawn(?!s)/.test(end), `the material at the end: "${end}"`);
  await c.moves.getByRole('button').nth(6).click();
  const back = await text();
  check(/White has taken .*3 pawns \+3/.test(back) && /Black has taken nothing/.test(back), `the material after 4. gxh7: "${back}"`);
  return `"${end.trim()}"; after 4. gxh7 "${back.trim()}"`;
}

// The opening of known lines; its table is fetched only once a game has a move.
async function opening(page, url) {
  const asked = [];
  page.on('request', (r) => { if (r.url().endsWith('/openings.json')) asked.push(r.url()); });
  const c = await fresh(page, url);
  check(asked.length === 0, 'the table of openings was fetched before any move');
  const lines = [
    ['1. e4 e5 2. Nf3 Nc6 3. Bc4', 'C50', 'Italian Game'],
    ['1. e4 e5 2. Nf3 Nc6 3. Bb5 a6', 'C70', 'Ruy Lopez: Morphy Defense'],
    // The Najdorf, and a move after it that the table does not name keeps its name.
    ['1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. h3 h6', 'B90', 'Sicilian Defense: Najdorf Variation, Adams Attack'],
  ];
  const said = [];
  for (const [pgn, eco, name] of lines) {
    const line = new Chess();
    line.loadPgn(pgn);
    await importText(page, pgn, line.history().length);
    await page.waitForFunction(() => !/\u2014|^\s*$/.test(document.getElementById('opening').textContent));
    const shown = (await c.opening.textContent()).replace(/\s+/g, ' ').trim();
    check(shown === `Opening ${eco} ${name}`, `after ${pgn} the opening reads "${shown}"`);
    const pgnText = await page.locator('#pgn').textContent();
    check(pgnText.includes(`[ECO "${eco}"]`) && pgnText.includes(`[Opening "${name}"]`), `the PGN after ${pgn}:\n${pgnText}`);
    said.push(shown);
  }
  check(asked.length === 1, `the table of openings was fetched ${asked.length} times`);
  // Looking back at 1. e4 names that position; the PGN keeps the game's.
  await c.moves.getByRole('button').first().click();
  const first = (await c.opening.textContent()).replace(/\s+/g, ' ').trim();
  check(/^Opening B00 King's Pawn Game$/.test(first), `after 1. e4 the opening reads "${first}"`);
  check((await page.locator('#pgn').textContent()).includes('[ECO "B90"]'), 'looking back changed the PGN\'s opening');
  return said.join('; ');
}

// The board editor: pieces on and off, castling rights, a refusal, then a game.
async function setUp(page, url) {
  const c = await fresh(page, url);
  const editor = page.getByRole('region', { name: 'Set up a position' });
  // Left by Cancel, and by a new game: the board comes back.
  for (const leave of [() => editor.getByRole('button', { name: 'Cancel' }).click(), () => c.newWhite.click()]) {
    await c.setUp.click();
    await editor.waitFor({ state: 'visible' });
    check(!await page.locator('#board').isVisible(), 'the board stays beside the editor');
    await leave();
    await editor.waitFor({ state: 'hidden' });
    check(await page.locator('#board').isVisible(), 'the board is not back after the editor');
  }
  await c.setUp.click();
  await editor.waitFor({ state: 'visible' });
  const b = (name) => editor.getByRole('button', { name, exact: true });
  await b('Clear board').click();
  const fen = editor.getByRole('textbox', { name: 'Position (FEN)' });
  check(await fen.inputValue() === '4k3/8/8/8/8/8/8/4K3 w - - 0 1', `a cleared board: ${await fen.inputValue()}`);
  // A white rook on a1 and a black pawn on h7, put on with the palette; a knight put on b1 and taken off again.
  await editor.getByRole('radio', { name: 'White rook' }).check();
  await clickSquare(page, '#editor-board', 'a1');
  await editor.getByRole('radio', { name: 'Black pawn' }).check();
  await clickSquare(page, '#editor-board', 'h7');
  await editor.getByRole('radio', { name: 'White knight' }).check();
  await clickSquare(page, '#editor-board', 'b1');
  await editor.getByRole('radio', { name: 'Remove a piece' }).check();
  await clickSquare(page, '#editor-board', 'b1');
  await editor.getByRole('checkbox', { name: 'White O-O-O' }).check();
  // Castling on the short side, with no rook on h1, is refused in words.
  await editor.getByRole('checkbox', { name: 'White O-O', exact: true }).check();
  await b('Play from here').click();
  const refusal = await editor.locator('#editor-message').textContent();
  check(/White O-O is not possible: .*rook on h1/.test(refusal), `impossible castling: "${refusal}"`);
  check(await editor.isVisible(), 'the editor closed on an impossible position');
  await editor.getByRole('checkbox', { name: 'White O-O', exact: true }).uncheck();
  // A position without Black's king is refused too.
  await clickSquare(page, '#editor-board', 'e8');
  await b('Play from here').click();
  const noKing = await editor.locator('#editor-message').textContent();
  check(/cannot be played: .*king/i.test(noKing), `no black king: "${noKing}"`);
  await editor.getByRole('radio', { name: 'Black king' }).check();
  await clickSquare(page, '#editor-board', 'e8');
  const expected = '4k3/7p/8/8/8/8/8/R3K3 w Q - 0 1';
  check(await fen.inputValue() === expected, `the position set up: ${await fen.inputValue()}`);
  await b('Play from here').click();
  await waitForTurn(page, 0);
  check(!await editor.isVisible(), 'the editor is still open');
  check((await page.locator('#pgn').textContent()).includes(`[FEN "${expected}"]`), 'the game is not from the position set up');
  // The castling right chosen is played; the engine answers.
  await typeMove(page, 'O-O-O');
  await waitForTurn(page, 2);
  const moves = await c.moves.getByRole('button').allTextContents();
  check(moves[0] === 'O-O-O', `the game from the set-up position: ${moves.join(' ')}`);
  // By keyboard alone: a FEN typed into the box, Enter, then "Play from here".
  await c.setUp.click();
  const typed = '4k3/8/8/8/8/8/4P3/4K3 b - - 0 1';
  await tabTo(page, fen);
  await page.keyboard.press('ControlOrMeta+a');
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
  // The box is written again from the board and the choices.
  const side = await editor.getByRole('combobox', { name: 'Side to move' }).inputValue();
  const back = await fen.inputValue();
  check(back === typed && side === 'b', `the typed FEN gave the board ${back}, ${side} to move`);
  await tabTo(page, b('Play from here'));
  await page.keyboard.press('Enter');
  await waitForTurn(page, 0);
  check(await page.locator('#board.orientation-black').count() === 1, 'from a typed FEN with Black to move, the person is not Black');
  return `${expected}, then ${moves.join(' ')}; by keyboard ${typed}`;
}

// Copy FEN and Copy link; the link in a fresh page brings back the game.
async function link(page, url) {
  const c = await fresh(page, url);
  const read = () => page.evaluate(() => navigator.clipboard.readText());
  const roundTrip = async (what) => {
    const movesBefore = await c.moves.getByRole('button').allTextContents();
    const pgnBefore = await page.locator('#pgn').textContent();
    const shownBefore = await shownPosition(page);
    await c.copyLink.click();
    await page.waitForFunction(() => /link is copied/.test(document.getElementById('message').textContent));
    const address = await read();
    check(address.startsWith(url) && address.includes('#'), `${what}: the link is ${address}`);
    await page.goto(`${url}blank.html`);
    await page.evaluate(() => localStorage.clear());
    await page.goto(address);
    await waitForTurn(page, movesBefore.length);
    const movesAfter = await c.moves.getByRole('button').allTextContents();
    check(movesAfter.join(' ') === movesBefore.join(' '), `${what}: the link brought ${movesAfter.join(' ')}, not ${movesBefore.join(' ')}`);
    check(samePosition(await shownPosition(page), shownBefore), `${what}: the board differs after the link`);
    const fenOf = (pgn) => /\[FEN "([^"]*)"\]/.exec(pgn)?.[1];
    check(fenOf(await page.locator('#pgn').textContent()) === fenOf(pgnBefore), `${what}: the link lost the starting position`);
    check(!page.url().includes('#'), `${what}: the address keeps the game after it is opened: ${page.url()}`);
    // A reload now brings back the game kept, as played from the link.
    await page.reload();
    await waitForTurn(page, movesBefore.length);
    check((await c.moves.getByRole('button').allTextContents()).join(' ') === movesBefore.join(' '), `${what}: the game is lost on a reload`);
    return address;
  };
  await typeMove(page, 'e4');
  await waitForTurn(page, 2);
  await typeMove(page, 'Nf3');
  await waitForTurn(page, 4);
  await c.copyFen.click();
  await page.waitForFunction(() => /FEN is copied/.test(document.getElementById('message').textContent));
  const game = new Chess();
  for (const m of await c.moves.getByRole('button').allTextContents()) game.move(m);
  const fen = await read();
  check(fen === game.fen(), `Copy FEN gave ${fen}, the position is ${game.fen()}`);
  const first = await roundTrip('a game from the start');
  // A game from a FEN, one move in.
  await importText(page, '8/1P6/8/8/8/6k1/8/4K3 w - - 0 1', 0);
  await typeMove(page, 'Kd2');
  await waitForTurn(page, 2);
  const second = await roundTrip('a game from a position');
  return `${first.replace(url, '')}; ${second.replace(url, '')}`;
}

// Records the first note of each sound the page plays.
function listenForSounds(page) {
  return page.addInitScript(() => {
    window.soundsPlayed = [];
    const create = AudioContext.prototype.createOscillator;
    let last = -1;
    AudioContext.prototype.createOscillator = function () {
      const tone = create.call(this);
      const start = tone.start;
      tone.start = (when, ...rest) => {
        // The notes of one sound are made together, at one currentTime.
        if (this.currentTime !== last || !window.soundsPlayed.length) window.soundsPlayed.push(tone.frequency.value);
        last = this.currentTime;
        return start.call(tone, when, ...rest);
      };
      return tone;
    };
  });
}

async function main() {
  const server = await serve(site, { '/blank.html': '<!doctype html><link rel="icon" href="data:,"><title>blank</title>' });
  const cases = [
    ['random colour', randomColour], ['sounds', soundsCase], ['premove', premove], ['material', material],
    ['opening', opening], ['set up a position', setUp], ['link', link],
  ];
  const only = process.argv.slice(3);
  const chosen = only.length ? cases.filter(([name]) => only.some((w) => name.includes(w))) : cases;
  let failed = 0;
  try {
    for (const size of sizes) {
      const browser = await launch({ viewport: { width: size.width, height: size.height }, serviceWorkers: 'block' });
      await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
      let page = null, errors = [];
      // Each case on a page of its own.
      const checks = chosen.map(([name, run]) => [`${size.name}, ${name}`, async () => {
        if (page) await page.close();
        page = await browser.context.newPage();
        await listenForSounds(page);
        errors = watchErrors(page);
        return run(page, `${server.url}/`);
      }]);
      try {
        failed += await runChecks(`help during the game at ${size.name} size, in Chromium`, checks,
          { errors: () => errors, page: () => page, shot: `help-test-${size.name}` });
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
