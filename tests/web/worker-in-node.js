#!/usr/bin/env node
// Runs the Web Worker program in a Node worker thread that stands in for a
// browser's worker: the worker script is loaded as a page would load it
// (new Worker('tormalind-worker.js' + query)), with `self`, its `location`
// with the query, `postMessage`, `close`, and `fetch` of its .wasm file. The
// lines of standard input are sent as messages, and every message the worker
// posts back is written as one line, so that its output can be compared with
// the console program's:
//
//   worker-in-node.js WORKER_JS [--whole] [ENGINE-ARGS...] < SCRIPT
//
// Each line of SCRIPT is one message, or with --whole the whole script is one
// message. ENGINE-ARGS as for the console program: with -book among them the
// worker is made with the query "?book". Ends with status 0 when the worker
// has closed ("quit") or has handled every message.
'use strict';
const { Worker } = require('worker_threads');
const fs = require('fs');
const path = require('path');

const [workerFile, ...rest] = process.argv.slice(2);
const whole = rest[0] === '--whole';
const engineArgs = whole ? rest.slice(1) : rest;
const script = path.resolve(workerFile);
const query = engineArgs.includes('-book') ? '?book' : '';

// The worker thread: the browser's worker scope, then the worker script. It
// says "idle" once the program has started and every message has been
// handled: the program handles each message at once when it comes, and keeps
// the ones that come before it has started in tormalindMessages.
const scope = `
const { parentPort } = require('worker_threads');
const fs = require('fs');
const script = ${JSON.stringify(script)};
const wasm = script.replace(/\\.js$/, '.wasm');
globalThis.self = globalThis;
self.location = new URL('file://' + script + ${JSON.stringify(query)});
self.postMessage = (line) => parentPort.postMessage({ line });
self.close = () => { parentPort.postMessage({ closed: true }); process.exit(0); };
self.fetch = async (url) => {
  if (new URL(url, self.location).pathname !== wasm) throw new Error('unexpected fetch of ' + url);
  return new Response(fs.readFileSync(wasm), { headers: { 'Content-Type': 'application/wasm' } });
};
parentPort.on('message', (m) => {
  if (m.end) {
    const wait = setInterval(() => {
      if (tormalindStarted && tormalindMessages.length === 0) { clearInterval(wait); parentPort.postMessage({ idle: true }); }
    }, 5);
  } else {
    self.onmessage({ data: m.text });
  }
});
eval(fs.readFileSync(script, 'utf8'));
`;

const worker = new Worker(scope, { eval: true });
let output = '';
worker.on('message', (m) => {
  if (m.line !== undefined) {
    output += m.line + '\n';
  } else {
    process.stdout.write(output, () => process.exit(0));
  }
});
worker.on('error', (e) => { console.error(e); process.exit(1); });

const text = fs.readFileSync(0, 'utf8');
const lines = text.split('\n');
if (lines[lines.length - 1] === '') lines.pop();
for (const message of whole ? [text] : lines) worker.postMessage({ text: message });
worker.postMessage({ end: true });
