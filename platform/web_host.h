#pragma once
// The console and the clock of the WebAssembly programs, included by
// platform.cpp only (it defines the worker's message entry). Emscripten's own
// standard streams do not serve a chess interface: under Node its input does
// not wait for a line that has not come yet (the program would see the end of
// its input), and its output decodes bytes as UTF-8 and holds back a last line
// without a line end. So the bytes go straight to the host:
//   - under Node (tormalind.js), standard input and output through Node's
//     synchronous file calls: a read waits until bytes arrive, a write puts
//     out exactly the bytes given, at once (on Windows, a CR before LF is
//     dropped on input, as the Windows programs do);
//   - in a Web Worker (tormalind-worker.js), the command lines arrive in
//     messages (platform/web_worker.js), and every line written is posted
//     back as one message, its bytes read as UTF-8, the line end dropped.
#include <emscripten.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace platform::web {

// Up to `size` bytes of standard input into `buffer`, waiting until at least
// one is there; 0 at the end of input, and always in a Web Worker, which has
// no standard input.
EM_JS(int, hostRead, (unsigned char* buffer, int size), {
    if (!ENVIRONMENT_IS_NODE) return 0;
    var fs = require("fs");
    for (;;) {
        try {
            return fs.readSync(0, HEAPU8, buffer, size, null);
        } catch (e) {
            // A descriptor that another program made non-blocking: wait a
            // little and ask again. Windows reports the end as an error.
            if (e.code === "EAGAIN") Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5);
            else if (e.code === "EOF") return 0;
            else throw e;
        }
    }
});

// Whether a read of standard input returns at once: under Node, when it is a
// file (a pipe or a console may wait for the next line).
EM_JS(bool, hostReadsWithoutWaiting, (), {
    if (!ENVIRONMENT_IS_NODE) return false;
    if (Module["tormalindInputIsFile"] === undefined) {
        try {
            Module["tormalindInputIsFile"] = require("fs").fstatSync(0).isFile();
        } catch (e) {
            Module["tormalindInputIsFile"] = false;
        }
    }
    return Module["tormalindInputIsFile"];
});

// Whether the program runs under Node on Windows, where console programs read
// a line that ends in CR LF as one that ends in LF.
EM_JS(bool, hostIsWindows, (), { return ENVIRONMENT_IS_NODE && process.platform === "win32"; });

// Writes `length` bytes of `text` to standard output, or, in a Web Worker,
// posts every line that they complete.
EM_JS(void, hostWrite, (const char* text, int length), {
    if (ENVIRONMENT_IS_NODE) {
        var fs = require("fs");
        var done = 0;
        while (done < length) {
            try {
                done += fs.writeSync(1, HEAPU8, text + done, length - done);
            } catch (e) {
                // The reader has gone: end quietly, with the status a shell
                // shows for the Linux program, which SIGPIPE ends.
                if (e.code === "EPIPE") process.exit(141);
                if (e.code !== "EAGAIN") throw e;
                Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5);
            }
        }
        return;
    }
    var pending = Module["tormalindPendingOutput"] || [];
    for (var i = 0; i < length; ++i) {
        var c = HEAPU8[text + i];
        if (c === 10) {
            postMessage(new TextDecoder("utf-8").decode(new Uint8Array(pending)));
            pending = [];
        } else {
            pending.push(c);
        }
    }
    Module["tormalindPendingOutput"] = pending;
});

inline void write(const char* text, std::size_t length) {
    // Output comes in lines and short texts; a huge one goes in parts.
    constexpr std::size_t part = std::size_t{1} << 30;
    for (; length > part; text += part, length -= part) hostWrite(text, static_cast<int>(part));
    hostWrite(text, static_cast<int>(length));
}

// Microseconds of the host's monotonic clock (performance.now in a browser,
// Node's high-resolution time), which never goes back.
inline std::int64_t monotonicMicros() { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0); }

// The Web Worker program's lines, which come in messages.
inline std::size_t messageLineLength = 0;
inline LineHandler messageLineHandler = nullptr;

inline void serveMessageLines(std::size_t maxLength, LineHandler handleLine) {
    messageLineLength = maxLength;
    messageLineHandler = handleLine;
}
// The lines of one message, queued, then handed to the handler in order
// (platform.cpp); 0 when one ended the engine.
int serveMessage(const char* bytes, std::size_t length);

}  // namespace platform::web

// Called by the worker's message glue (platform/web_worker.js) with the bytes
// of one message: its lines, split at LF as readLine splits the input (a
// carriage return stays, the last line needs no line end), each handed on in
// order. 0 when a line ended the engine: the worker then closes.
extern "C" EMSCRIPTEN_KEEPALIVE int tormalind_message(const char* bytes, std::size_t length) {
    return platform::web::serveMessage(bytes, length);
}
