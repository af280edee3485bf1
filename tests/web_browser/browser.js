// Headless Chromium for the web tests: Debian's chromium (found on PATH),
// driven by playwright-core, with a folder served from 127.0.0.1.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try { fs.accessSync(file, fs.constants.X_OK); return file; } catch { /* next */ }
    }
  }
  return null;
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.map': 'application/json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of `root` (and `extra`, a map from path to text) on a free
// port of 127.0.0.1. Resolves with {url, close}.
function serve(root, extra = {}) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (extra[name] !== undefined) {
      res.writeHead(200, { 'content-type': types[path.extname(name === '/' ? '/index.html' : name)] || 'text/plain' });
      res.end(extra[name]);
      return;
    }
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

// A fresh browser with a fresh profile. Resolves with {context, close}.
// options: more of playwright's context options (a phone's viewport and
// touch, a colour scheme).
async function launch(options = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (tools/setup --tests installs it)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tormalind-chromium-'));
  const root = process.getuid && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    chromiumSandbox: !root,
    viewport: { width: 1100, height: 760 },
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    ...options,
  });
  return {
    context,
    close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); },
  };
}

// Records what would show in the browser's console as an error: console
// errors, uncaught exceptions and failed requests.
function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`HTTP ${r.status()}: ${r.url()}`); });
  return errors;
}

// The folder of the web build, or exit: 77 (skipped) when it has not been
// built, 1 under CI (CI=true), where it must be there.
function webBuild(dir, files) {
  const missing = files.filter((f) => !fs.existsSync(path.join(dir, f)));
  if (missing.length) {
    console.log(`no web build in ${dir} (missing ${missing.join(', ')}; tools/web/build makes it)`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
  }
  return dir;
}

function findStockfish() {
  for (const dir of [...(process.env.PATH || '').split(path.delimiter), '/usr/games']) {
    const file = path.join(dir, 'stockfish');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no stockfish (tools/setup --tests installs it)');
}

// Stockfish as the person's mind: its move for a position, in coordinate
// text, from a search to the given depth.
function stockfish(depth = 12) {
  const child = spawn(findStockfish(), [], { stdio: ['pipe', 'pipe', 'inherit'] });
  let buffer = '';
  let waiting = null;
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let i;
    while ((i = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, i).trim();
      buffer = buffer.slice(i + 1);
      if (waiting && waiting.test(line)) { const w = waiting; waiting = null; w.resolve(line); }
    }
  });
  const expect = (regex) => new Promise((resolve) => { waiting = { test: (l) => regex.test(l), resolve }; });
  const send = (line) => child.stdin.write(`${line}\n`);
  return {
    async ready() { send('uci'); await expect(/^uciok$/); send('isready'); await expect(/^readyok$/); },
    newGame() { send('ucinewgame'); },
    // The game's first position and its moves, so that it sees repetitions.
    async bestMove(fen, moves) {
      send(`position fen ${fen}${moves.length ? ` moves ${moves.join(' ')}` : ''}`);
      send(`go depth ${depth}`);
      return (await expect(/^bestmove /)).split(' ')[1];
    },
    quit() { send('quit'); },
  };
}

// The pieces the board shows: square -> 'wp', 'bk', ...
function shownPosition(page) {
  return page.evaluate(() => {
    const shown = {};
    for (const el of document.querySelectorAll('#board cg-board piece')) {
      if (el.classList.contains('fading')) continue;
      const colour = el.classList.contains('white') ? 'w' : 'b';
      const role = ['pawn', 'knight', 'bishop', 'rook', 'queen', 'king'].find((r) => el.classList.contains(r));
      shown[el.cgKey] = colour + (role === 'knight' ? 'n' : role[0]);
    }
    return shown;
  });
}

function positionOf(game) {
  const position = {};
  for (const row of game.board()) for (const p of row) if (p) position[p.square] = p.color + p.type;
  return position;
}

const samePosition = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());

// Brings the board into view and waits two frames: the board widget learns
// of a scroll from the scroll event, which comes with the next frame, and
// until then it would read a click by where the board stood before.
async function boardInView(page) {
  await page.locator('#board').scrollIntoViewIfNeeded();
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

module.exports = { boardInView, findChromium, serve, launch, watchErrors, webBuild, stockfish, shownPosition, positionOf, samePosition };
