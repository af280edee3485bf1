#!/usr/bin/env node
// The page without a network, and as an app, in headless Chromium:
//
//   offline-test.js WEB_DIR
//
// After a first visit Chromium finds the page installable as an app (its
// manifest read without errors, its icons and service worker found), and,
// with the browser set offline, a reload loads the page
// at both of its addresses (the folder and index.html), a typed move gets
// the engine's reply, and the engine with its book (the worker's ?book
// address) opens from the book, and the opening of the game is named from
// the table of openings that the page fetches only then. Then a new build is served (a service
// worker of another version, a changed page): one visit online, and the new
// page is shown, only the new version's cache is left, and offline again it
// is the new page that loads.
// Nothing may reach the browser's console as an error.
// Exit 77 when the web build is missing (a failure under CI=true).
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, watchErrors, webBuild } = require('./browser.js');
const { runChecks, waitForTurn } = require('./page-tools.js');

const site = webBuild(path.join(process.argv[2], 'site'), ['index.html', 'page.js', 'tormalind-worker.wasm', 'service-worker.js']);

const cacheNames = (page) => page.evaluate(() => caches.keys());

async function typedMoveAnswered(page) {
  // The page brings back the game it kept: a new one starts from the first move.
  await page.getByRole('button', { name: 'New game as White' }).click();
  await waitForTurn(page, 0);
  await page.getByRole('textbox', { name: 'Move' }).fill('d4');
  await page.getByRole('textbox', { name: 'Move' }).press('Enter');
  await waitForTurn(page, 2);
  const text = await page.locator('#status').textContent();
  if (!/^Tormalind played \S+:/.test(text)) throw new Error(`after d4 the status reads "${text}"`);
  // The table of openings, which the page fetches only now, comes from the offline copy too.
  const opening = page.getByRole('group', { name: 'Opening' });
  await page.waitForFunction(() => /^[A-E]\d\d /.test(document.getElementById('opening').textContent), null, { timeout: 10000 })
    .catch(async () => { throw new Error(`after d4 the opening reads "${await opening.textContent()}"`); });
}

// Offline, the book: a new game as Black opens with a book move, with no thinking lines.
async function bookOffline(page) {
  await page.check('#book');
  await page.getByRole('button', { name: 'New game as Black' }).click();
  await waitForTurn(page, 1);
  const lines = await page.locator('#thinking-lines tr').count();
  if (lines) throw new Error(`the first move with the book came after ${lines} thinking lines: the worker had no book`);
  await page.uncheck('#book');
  await page.getByRole('button', { name: 'New game as White' }).click();
}

async function main() {
  const extra = {};
  const server = await serve(site, extra);
  const browser = await launch();
  const page = await browser.context.newPage();
  const errors = watchErrors(page);
  // Requests that the page gives up itself (a reload or a new page while
  // they are under way, a worker let go of) are no fault.
  const givenUp = [];
  page.on('requestfailed', (r) => {
    if (r.failure().errorText === 'net::ERR_ABORTED') givenUp.push(`request failed: ${r.url()}`);
  });
  // The console's errors, less the requests given up.
  const seen = () => {
    for (const e of givenUp.splice(0)) if (errors.includes(e)) errors.splice(errors.indexOf(e), 1);
    return errors;
  };
  const checks = [];
  const check = (name, run) => checks.push([name, run]);
  let failed = 1;
  try {
    check('the first visit keeps the page', async () => {
      await page.goto(`${server.url}/`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), null, { timeout: 10000 });
      const names = await cacheNames(page);
      if (names.length !== 1) throw new Error(`caches ${names}`);
      return names[0];
    });
    check('the page is installable', async () => {
      const cdp = await browser.context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
      await cdp.detach();
      const all = [...installabilityErrors.map((e) => e.errorId), ...manifestErrors.map((e) => e.message)];
      if (all.length) throw new Error(all.join('; '));
    });
    for (const address of ['/', '/index.html']) {
      check(`offline, ${address} loads and plays`, async () => {
        await browser.context.setOffline(true);
        try {
          await page.goto(`${server.url}${address}`);
          await typedMoveAnswered(page);
          if (address === '/') await bookOffline(page);
        } finally {
          await browser.context.setOffline(false);
        }
      });
    }
    check('a new build replaces the old one', async () => {
      const before = await cacheNames(page);
      const worker = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
      const version = /tormalind-([0-9a-f]+)/.exec(worker)[1];
      extra['/service-worker.js'] = worker.replace(version, 'a-new-build');
      extra['/index.html'] = extra['/'] = fs.readFileSync(path.join(site, 'index.html'), 'utf8')
        .replace('<title>Play tormalind</title>', '<title>Play tormalind, the new build</title>');
      await page.goto(`${server.url}/`);
      await page.waitForFunction(() => document.title.endsWith('the new build'), null, { timeout: 20000 });
      const after = await cacheNames(page);
      if (after.join() !== 'tormalind-a-new-build') throw new Error(`caches ${after} after ${before}`);
      await browser.context.setOffline(true);
      try {
        await page.reload();
        if (!(await page.title()).endsWith('the new build')) throw new Error(`offline, the old page came back: ${await page.title()}`);
        await typedMoveAnswered(page);
      } finally {
        await browser.context.setOffline(false);
      }
    });
    failed = await runChecks('the page offline and as an app in Chromium', checks, { errors: seen, page: () => page, shot: 'offline-test' });
  } finally {
    await browser.close();
    await server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
