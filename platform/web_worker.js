// The message side of the Web Worker program (tormalind-worker.js), run
// before the program itself. A page makes the worker with
//   new Worker('tormalind-worker.js')        the book off
//   new Worker('tormalind-worker.js?book')   the book on, as "-book" does
// and talks to it in text messages: every message it sends is one command
// line, or several separated by "\n"; every line the engine prints comes back
// as one message, without its line end, in order, beginning with the lines it
// prints at start-up. "quit" closes the worker.
//
// Messages that come while the program is still loading wait, and so do the
// ones that come while a command runs: the engine takes its lines one at a
// time, as it does from a console.
Module['arguments'] = new URLSearchParams(self.location.search).has('book') ? ['-book'] : [];

var tormalindMessages = [];
var tormalindStarted = false;
var tormalindClosed = false;

function tormalindServeMessages() {
  while (tormalindStarted && !tormalindClosed && tormalindMessages.length) {
    var bytes = new TextEncoder().encode(tormalindMessages.shift());
    var address = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, address);
    var goOn = _tormalind_message(address, bytes.length);
    _free(address);
    if (!goOn) {
      tormalindClosed = true;
      self.close();
    }
  }
}

self.onmessage = function (event) {
  tormalindMessages.push(String(event.data));
  tormalindServeMessages();
};

// After the program's main (the start-up lines) has run.
Module['postRun'] = [function () {
  tormalindStarted = true;
  tormalindServeMessages();
}];
