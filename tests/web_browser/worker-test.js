#!/usr/bin/env node
// The engine's Web Worker in headless Chromium against the Linux program:
//
//   worker-test.js WEB_DIR LINUX_TORMALIND SCRIPT...
//
// Each SCRIPT (a command file NAME.in, with NAME.args "-book" for the book)
// is posted to the worker line by line, and the lines it posts back must be
// those the Linux program prints for the same commands, times masked
// (tests/support/mask-times). The worker must answer "uci" with "uciok",
// and every benchmark it runs must search 2,509,952 nodes. Exit 77 when the
// web build is missing (a failure under CI=true).
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch, watchErrors, webBuild } = require('./browser.js');

const [webDir, linux, ...scripts] = process.argv.slice(2);
const site = webBuild(path.join(webDir, 'site'), ['tormalind-worker.js', 'tormalind-worker.wasm']);
const mask = path.join(__dirname, '..', 'support', 'mask-times');

// The script's lines, without its quit: the run ends with "uci", whose
// "uciok" marks the end of the output in both programs.
function commands(script) {
  const lines = fs.readFileSync(script, 'latin1').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  while (lines.length && lines[lines.length - 1] === 'quit') lines.pop();
  return [...lines, 'uci'];
}

function masked(text) {
  return execFileSync(mask, { input: text, encoding: 'latin1' }).split('\n');
}

// A worker cannot read a message while it searches: a line that ends a
// search (analysis, go infinite, stop, ?) reaches the search only when it
// came in the same message. Scripts that hold one are sent whole.
const endsASearch = (line) => /^(analyze|go infinite|stop|\?)$/.test(line);

// In the page: a worker, the commands one message each (or all in one),
// every line it posts until the last "uciok"; then "quit".
async function inWorker(page, book, lines) {
  if (lines.some(endsASearch)) lines = [lines.join('\n')];
  return page.evaluate(async ({ book, lines }) => {
    const worker = new Worker(book ? 'tormalind-worker.js?book' : 'tormalind-worker.js');
    const output = [];
    const uciokCount = lines.join('\n').split('\n').filter((l) => l === 'uci').length;
    let seen = 0;
    const done = new Promise((resolve, reject) => {
      worker.onerror = (e) => reject(new Error(`worker error: ${e.message}`));
      worker.onmessage = (e) => {
        if (typeof e.data !== 'string') reject(new Error(`a message that is no string: ${e.data}`));
        output.push(e.data);
        if (e.data === 'uciok' && ++seen === uciokCount) resolve();
      };
    });
    for (const line of lines) worker.postMessage(line);
    const started = performance.now();
    await done;
    worker.postMessage('quit');
    return { output, milliseconds: performance.now() - started };
  }, { book, lines });
}

async function main() {
  const server = await serve(site, { '/blank.html': '<!doctype html><link rel="icon" href="data:,"><title>worker test</title>' });
  const browser = await launch();
  let failed = 0, passed = 0;
  const check = (ok, what, detail = '') => {
    if (ok) passed++; else { failed++; console.log(`FAIL: ${what}${detail ? `\n${detail}` : ''}`); }
  };
  try {
    const page = await browser.context.newPage();
    const errors = watchErrors(page);
    await page.goto(`${server.url}/blank.html`);

    const uci = await inWorker(page, false, ['uci']);
    check(uci.output.includes('uciok') && uci.output[0] === 'feature done=0', 'the worker answers uci with uciok',
      uci.output.join('\n'));

    for (const script of scripts) {
      const name = path.basename(script, '.in');
      const argsFile = script.replace(/\.in$/, '.args');
      const args = fs.existsSync(argsFile) ? fs.readFileSync(argsFile, 'utf8').trim().split(/\s+/).filter(Boolean) : [];
      const lines = commands(script);
      const expected = masked(execFileSync(linux, args, { input: lines.join('\n') + '\nquit\n', encoding: 'latin1' }));
      const run = await inWorker(page, args.includes('-book'), lines);
      const actual = masked(run.output.join('\n') + '\n');
      const first = expected.findIndex((l, i) => l !== actual[i]);
      check(first < 0 && expected.length === actual.length, `${name}: the worker prints what the Linux program prints`,
        first < 0 ? `${actual.length} lines, not ${expected.length}`
          : `first difference at line ${first + 1}:\n  linux:  ${expected[first]}\n  worker: ${actual[first]}`);
      // Every benchmark run: its three searches' nodes, and its speed.
      let nodes = 0;
      for (const line of run.output) {
        if (line === 'Tormalind benchmarking:') nodes = 0;
        const n = /^(?:Analysed:|info nodes )(\d+)/.exec(line);
        if (n) nodes += Number(n[1]);
        const speed = /^Average searching speed : (\d+) nodes\/second$/.exec(line);
        if (speed) {
          check(nodes === 2509952, `${name}: the benchmark searches 2509952 nodes`, `it searched ${nodes}`);
          console.log(`${name}: benchmark in Chromium: ${speed[1]} nodes/s`);
        }
      }
      console.log(`${name}: ${run.output.length} lines in ${(run.milliseconds / 1000).toFixed(2)} s`);
    }
    check(errors.length === 0, 'no error in the browser console', errors.join('\n'));
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`${passed} passed, ${failed} failed (the worker in Chromium against ${linux})`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
