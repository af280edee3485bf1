#!/usr/bin/env node
// The page on a phone, 390 x 844 CSS pixels with a touch screen, in headless
// Chromium:
//
//   phone-test.js WEB_DIR
//
// The page never scrolls sideways, and every control lies within the
// screen; the board is as wide as the screen less equal margins, at least
// 340 pixels; each coordinate sits on its own square, both ways up, in
// letters of at least 11 pixels. Moves by touch: a pawn dragged, and a
// promotion made by taps, whose choice lies on the screen, starts on the
// promotion square and shows the board's own pieces; Esc, a tap on the
// board and a tap beside it each cancel the choice and change nothing.
// Nothing may reach the browser's console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const path = require('path');
const { boardInView, serve, launch, watchErrors, webBuild } = require('./browser.js');
const { runChecks, waitForTurn, squareBox, centre } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);
const width = 390;
const promotionStart = '8/1P6/8/8/8/6k1/8/4K3 w - - 0 1';

const inside = (inner, outer, slack = 1) => inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
  inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;

// Nothing wider than the screen: the document, and every control in it.
async function fitsTheScreen(page) {
  const wide = await page.evaluate((w) => {
    const out = [];
    if (document.documentElement.scrollWidth > w) out.push(`the document is ${document.documentElement.scrollWidth} wide`);
    for (const el of document.querySelectorAll('button, input, select, textarea, ol, table, pre, #status')) {
      const r = el.getBoundingClientRect();
      if (r.width && (r.left < 0 || r.right > w)) out.push(`${el.id || el.tagName} spans ${r.left}..${r.right}`);
    }
    return out;
  }, width);
  if (wide.length) throw new Error(wide.join('; '));
}

async function boardWidth(page) {
  const box = await page.locator('#board cg-board').boundingBox();
  const right = width - (box.x + box.width);
  if (box.width < 340 || Math.abs(box.x - right) > 1) {
    throw new Error(`the board spans ${box.x}..${box.x + box.width} of ${width}`);
  }
  return `${box.width} wide`;
}

// Each coordinate inside its square: the ranks on the right-hand file, the files on the bottom rank.
async function coordinates(page) {
  for (const turn of ['first', 'flipped']) {
    if (turn === 'flipped') await page.click('#flip');
    const white = await page.locator('#board.orientation-white').count() === 1;
    const coords = await page.evaluate(() => [...document.querySelectorAll('#board coords coord')].map((c) => {
      const r = c.getBoundingClientRect();
      const s = getComputedStyle(c);
      return { text: c.textContent, ranks: c.parentElement.classList.contains('ranks'),
        box: { x: r.x, y: r.y, width: r.width, height: r.height }, size: parseFloat(s.fontSize),
        visible: s.visibility !== 'hidden' && Number(s.opacity) > 0.9 };
    }));
    if (coords.length !== 16) throw new Error(`${coords.length} coordinates`);
    for (const c of coords) {
      const square = c.ranks ? `${white ? 'h' : 'a'}${c.text}` : `${c.text.toLowerCase()}${white ? 1 : 8}`;
      const text = await page.evaluate((t) => {
        const el = [...document.querySelectorAll('#board coords coord')].find((x) => x.textContent === t);
        const range = document.createRange();
        range.selectNodeContents(el);
        const r = range.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }, c.text);
      if (!inside(text, await squareBox(page, square))) {
        throw new Error(`${turn}: coordinate ${c.text} at ${JSON.stringify(text)} is not on ${square}: ${JSON.stringify(await squareBox(page, square))}`);
      }
      if (c.size < 11 || !c.visible) throw new Error(`${turn}: coordinate ${c.text} is ${c.size}px, visible ${c.visible}`);
    }
  }
  await page.click('#flip');
}

// A drag with one finger, through the browser's touch events.
async function touchDrag(page, from, to) {
  await boardInView(page);
  const cdp = await page.context().newCDPSession(page);
  const a = centre(await squareBox(page, from)), b = centre(await squareBox(page, to));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a] });
  for (let i = 1; i <= 6; i++) {
    const p = { x: a.x + (b.x - a.x) * i / 6, y: a.y + (b.y - a.y) * i / 6 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

const tap = async (page, square) => { const p = centre(await squareBox(page, square)); await page.touchscreen.tap(p.x, p.y); };
const pieceOn = (page, square) => page.evaluate((s) => {
  const p = [...document.querySelectorAll('#board cg-board piece')].find((x) => x.cgKey === s && !x.classList.contains('fading'));
  return p ? p.className : null;
}, square);

async function openChoice(page) {
  await boardInView(page);
  await tap(page, 'b7');
  await tap(page, 'b8');
  await page.locator('#promote-q').waitFor({ state: 'visible', timeout: 5000 });
}

// The choice on the screen, starting on b8, with the board's pieces; cancelled three ways; then taken.
async function promotion(page) {
  await page.fill('#import-text', promotionStart);
  await page.click('#import');
  await waitForTurn(page, 0);
  await openChoice(page);
  const screen = { x: 0, y: 0, width, height: 844 };
  await page.locator('#promote-q').scrollIntoViewIfNeeded();
  for (const letter of ['q', 'r', 'b', 'n']) {
    if (!inside(await page.locator(`#promote-${letter}`).boundingBox(), screen)) throw new Error(`${letter} lies off the screen`);
  }
  const queen = await page.locator('#promote-q').boundingBox(), b8 = await squareBox(page, 'b8');
  if (Math.abs(centre(queen).x - centre(b8).x) > 2 || Math.abs(centre(queen).y - centre(b8).y) > 2) {
    throw new Error(`the queen is at ${JSON.stringify(queen)}, b8 at ${JSON.stringify(b8)}`);
  }
  const drawn = await page.evaluate(() => [...document.querySelectorAll('#promotion piece')].map((p) => {
    const board = document.querySelector(`#board piece.${p.classList[0]}.white`) || document.querySelector('#board piece.pawn.white');
    return { image: getComputedStyle(p).backgroundImage, pawn: getComputedStyle(board).backgroundImage };
  }));
  if (drawn.length !== 4 || drawn.some((d) => !d.image.startsWith('url(') || d.image === d.pawn)) {
    throw new Error('the choice does not show the board\'s pieces');
  }
  const cancels = [
    ['Esc', () => page.keyboard.press('Escape')],
    ['a tap on the board', () => tap(page, 'f4')],
    ['a tap beside the board', () => page.touchscreen.tap(width / 2, 20)],
  ];
  for (const [name, cancel] of cancels) {
    if (name !== 'Esc') await openChoice(page);
    await cancel();
    await page.locator('#promotion').waitFor({ state: 'hidden', timeout: 2000 })
      .catch(() => { throw new Error(`${name} did not cancel the choice`); });
    await page.waitForTimeout(300); // the pawn's way back
    if (await pieceOn(page, 'b7') !== 'white pawn' || Number(await page.locator('#moves').getAttribute('data-plies'))) {
      throw new Error(`${name} changed the game`);
    }
  }
  await openChoice(page);
  await page.locator('#promote-q').tap();
  await waitForTurn(page, 2);
  if (!/queen/.test(await pieceOn(page, 'b8') || '')) throw new Error(`b8 holds ${await pieceOn(page, 'b8')} after the promotion`);
}

async function main() {
  const server = await serve(site);
  const browser = await launch({ viewport: { width, height: 844 }, hasTouch: true, isMobile: true });
  const page = await browser.context.newPage();
  const errors = watchErrors(page);
  let failed = 1;
  try {
    await page.goto(`${server.url}/`);
    await waitForTurn(page, 0);
    failed = await runChecks('the page on a phone in Chromium', [
      ['the fresh page fits the screen', () => fitsTheScreen(page)],
      ['the board is as wide as the screen', () => boardWidth(page)],
      ['the coordinates sit on their squares', () => coordinates(page)],
      ['a pawn dragged with a finger', async () => {
        await touchDrag(page, 'e2', 'e4');
        await waitForTurn(page, 2);
        if (await pieceOn(page, 'e4') !== 'white pawn') throw new Error('e4 is empty after the drag');
      }],
      ['the game in progress fits the screen', () => fitsTheScreen(page)],
      ['a promotion by taps', () => promotion(page)],
    ], { errors: () => errors, page: () => page, shot: 'phone-test' });
  } finally {
    await browser.close();
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
