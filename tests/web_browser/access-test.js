#!/usr/bin/env node
// axe-core's accessibility rules on the page, in headless Chromium:
//
//   access-test.js WEB_DIR
//
// In each state of a game (fresh, in progress, finished, the promotion
// choice open, a hint shown, a review under way and done, the question
// before resigning, the board editor open), at desktop size and at phone
// size, in the light and the dark colour scheme, axe-core must find nothing
// of impact "serious" or "critical" (colour contrast included); the board's
// coordinates, whose contrast axe cannot judge, must stand out from their
// squares by 4.5 to 1 in each size and scheme. The dark scheme must be dark:
// the page's background and the board's squares darker than in the light
// one, and the light scheme must keep the page's own background. Nothing
// may reach the browser's console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, watchErrors, webBuild } = require('./browser.js');
const { waitForTurn, axeFindings } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm']);
const sizes = { desktop: { width: 1100, height: 820 }, phone: { width: 390, height: 844 } };
// A game of 40 moves with marks of every kind once reviewed.
const reviewGame = fs.readFileSync(path.join(__dirname, 'review-game.pgn'), 'utf8');
// White mates with Ra8, and a pawn on b7 to promote.
const mateStart = '6k1/5ppp/8/8/8/8/1P3PPP/R5K1 w - - 0 1';
const promotionStart = '8/1P6/8/8/8/6k1/8/4K3 w - - 0 1';

async function typeMove(page, text) {
  await page.getByRole('textbox', { name: 'Move' }).fill(text);
  await page.getByRole('textbox', { name: 'Move' }).press('Enter');
}

async function fromFen(page, fen) {
  await page.getByRole('textbox', { name: 'Import' }).fill(fen);
  await page.getByRole('button', { name: 'Import' }).click();
  await waitForTurn(page, 0);
}

// Each state, reached from the one before.
const states = [
  ['a fresh game', (page) => waitForTurn(page, 0)],
  ['a game in progress', async (page) => { await typeMove(page, 'e4'); await waitForTurn(page, 2); }],
  ['a finished game', async (page) => {
    await fromFen(page, mateStart);
    await typeMove(page, 'Ra8');
    await page.waitForFunction(() => document.getElementById('status').dataset.state === 'over');
  }],
  ['the promotion choice open', async (page) => {
    await fromFen(page, promotionStart);
    await typeMove(page, 'b8');
    await page.locator('#promote-q').waitFor({ state: 'visible' });
  }],
  ['a hint shown', async (page) => {
    await page.getByRole('button', { name: 'New game as White' }).click();
    await waitForTurn(page, 0);
    await page.getByRole('button', { name: 'Hint' }).click();
    await page.waitForFunction(() => /^Hint: /.test(document.getElementById('advice').textContent), null, { timeout: 30000 });
  }],
  ['a review under way', async (page) => {
    await page.getByRole('textbox', { name: 'Import' }).fill(reviewGame);
    await page.getByRole('button', { name: 'Import', exact: true }).click();
    await page.getByRole('button', { name: 'Review the game' }).click();
    await page.getByRole('progressbar', { name: 'Review' }).waitFor();
  }],
  ['a reviewed game at its first mistake', async (page) => {
    await page.getByRole('progressbar', { name: 'Review' }).waitFor({ state: 'hidden', timeout: 180000 });
    await page.getByRole('button', { name: 'Next mistake' }).click();
    await page.waitForFunction(() => /^Best was /.test(document.getElementById('advice').textContent));
  }],
  ['the question before resigning', async (page) => {
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Resign', exact: true }).click();
    await page.getByRole('dialog').waitFor({ state: 'visible' });
  }],
  ['the board editor, with a position refused', async (page) => {
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Set up a position' }).click();
    await page.getByRole('button', { name: 'Clear board' }).click();
    await page.getByRole('checkbox', { name: 'White O-O', exact: true }).check();
    await page.getByRole('button', { name: 'Play from here' }).click();
    await page.waitForFunction(() => /not possible/.test(document.getElementById('editor-message').textContent));
  }],
];

// The luminance of a CSS colour (rgb() or rgba()), 0 for black to 1 for white.
function luminance(css) {
  const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The page's background and the mean luminance of the board's squares, drawn on a canvas from a screenshot.
async function colours(page) {
  const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
  const shot = await page.locator('#board cg-board').screenshot();
  const mean = await page.evaluate(async (data) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    let sum = 0, n = 0;
    const size = image.width / 8;
    // The middle of each empty square of the ranks 3 to 6.
    for (let row = 2; row < 6; row++) {
      for (let col = 0; col < 8; col++) {
        const [r, gr, b] = g.getImageData(Math.round((col + 0.2) * size), Math.round((row + 0.2) * size), 1, 1).data;
        sum += (0.2126 * r + 0.7152 * gr + 0.0722 * b) / 255;
        n++;
      }
    }
    return sum / n;
  }, shot.toString('base64'));
  return { background, page: luminance(background), board: mean };
}

// The contrast of each coordinate with its square, which axe cannot
// measure on the board's drawn squares: the square's colour is read from a
// screenshot at its corner away from the coordinate (fresh game: no
// highlight there).
async function coordinateContrast(page) {
  const shot = await page.locator('#board cg-board').screenshot();
  const worst = await page.evaluate(async (data) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const lum = ([r, gr, b]) => [r, gr, b].map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const board = document.querySelector('#board cg-board').getBoundingClientRect();
    const size = board.width / 8;
    let low = { ratio: Infinity };
    for (const coord of document.querySelectorAll('#board coords coord')) {
      const r = coord.getBoundingClientRect();
      const col = Math.floor((r.x + r.width / 2 - board.x) / size), row = Math.floor((r.y + r.height / 2 - board.y) / size);
      const ranks = coord.parentElement.classList.contains('ranks');
      const x = ranks ? col * size + 3 : (col + 1) * size - 3, y = ranks ? (row + 1) * size - 3 : row * size + 3;
      const square = g.getImageData(Math.round(x), Math.round(y), 1, 1).data;
      const text = getComputedStyle(coord).color.match(/[\d.]+/g).map(Number);
      const [a, b] = [lum(square), lum(text)].sort((p, q) => q - p);
      const ratio = (a + 0.05) / (b + 0.05);
      if (ratio < low.ratio) low = { ratio, text: coord.textContent, colour: getComputedStyle(coord).color, square: [...square.slice(0, 3)] };
    }
    return low;
  }, shot.toString('base64'));
  if (worst.ratio < 4.5) throw new Error(`coordinate ${worst.text} (${worst.colour}) on rgb(${worst.square}): ${worst.ratio.toFixed(2)} to 1`);
  return worst.ratio;
}

async function darkScheme(page) {
  await page.setViewportSize(sizes.desktop);
  await page.emulateMedia({ colorScheme: 'light' });
  const light = await colours(page);
  await page.emulateMedia({ colorScheme: 'dark' });
  const dark = await colours(page);
  if (light.background !== 'rgb(244, 241, 234)') throw new Error(`the light page's background is ${light.background}`);
  if (dark.page > 0.05) throw new Error(`the dark page's background is ${dark.background}`);
  if (dark.board > light.board * 0.8) throw new Error(`the dark board (${dark.board.toFixed(2)}) is not darker than the light one (${light.board.toFixed(2)})`);
  return `page ${dark.page.toFixed(3)}, board ${dark.board.toFixed(2)} against ${light.board.toFixed(2)}`;
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  let passed = 0, failed = 0;
  const page = await browser.context.newPage();
  const errors = watchErrors(page);
  const report = (name, findings) => {
    if (errors.length) findings.push(...errors.splice(0).map((e) => `console: ${e}`));
    if (findings.length) { console.log(`FAIL ${name}:\n  ${findings.join('\n  ')}`); failed++; } else passed++;
  };
  try {
    await page.goto(`${server.url}/`);
    try {
      console.log(`the dark scheme is dark: ok (${await darkScheme(page)})`);
      passed++;
    } catch (e) {
      console.log(`FAIL the dark scheme is dark: ${e.message}`);
      failed++;
    }
    for (const [size, viewport] of Object.entries(sizes)) {
      for (const scheme of ['light', 'dark']) {
        await page.setViewportSize(viewport);
        await page.emulateMedia({ colorScheme: scheme });
        try {
          console.log(`the coordinates stand out, ${size} ${scheme}: ok (at least ${(await coordinateContrast(page)).toFixed(2)} to 1)`);
          passed++;
        } catch (e) {
          console.log(`FAIL the coordinates stand out, ${size} ${scheme}: ${e.message}`);
          failed++;
        }
      }
    }
    for (const [state, reach] of states) {
      await page.setViewportSize(sizes.desktop);
      await page.emulateMedia({ colorScheme: 'light' });
      await reach(page);
      const clean = [];
      for (const [size, viewport] of Object.entries(sizes)) {
        for (const scheme of ['light', 'dark']) {
          await page.setViewportSize(viewport);
          await page.emulateMedia({ colorScheme: scheme });
          const findings = await axeFindings(page);
          report(`axe on ${state}, ${size}, ${scheme}`, findings);
          if (!findings.length) clean.push(`${size} ${scheme}`);
        }
      }
      console.log(`axe on ${state}: nothing serious in ${clean.join(', ') || 'none'}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`${passed} passed, ${failed} failed (axe-core and the dark scheme in Chromium)`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
