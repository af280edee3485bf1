#pragma once
// The console and the clock of the WebAssembly programs, included by
// platform.cpp only. Emscripten's own standard streams do not serve a chess
// interface: under Node its input does not wait for a line that has not come
// yet (the program would see the end of its input), and its output decodes
// bytes as UTF-8 and holds back a last line without a line end. So the bytes
// go straight to the host:
//   - under Node (tormalind.js), standard input and output through Node's
//     synchronous file calls: a read waits until bytes arrive, a write puts
//     out exactly the bytes given, at once;
//   - in a Web Worker (tormalind-worker.js), the command lines arrive in
//     messages (platform/web_worker.js), and every line written is posted
//     back as one message, its bytes read as UTF-8, the line end dropped.
#include <emscripten.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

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

// The next byte of standard input, EOF at its end, read a block at a time.
inline int readByte() {
    static unsigned char buffer[65536];
    static int size = 0;
    static int next = 0;
    if (next == size) {
        next = 0;
        size = hostRead(buffer, static_cast<int>(sizeof buffer));
        if (size <= 0) {
            size = 0;
            return EOF;
        }
    }
    return buffer[next++];
}

inline void write(const char* text, std::size_t length) {
    // Output comes in lines and short texts; a huge one goes in parts.
    constexpr std::size_t part = std::size_t{1} << 30;
    for (; length > part; text += part, length -= part) hostWrite(text, static_cast<int>(part));
    hostWrite(text, static_cast<int>(length));
}

// Microseconds of the host's monotonic clock (performance.now in a browser,
// Node's high-resolution time), which never goes back.
inline std::int64_t monotonicMicros() { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0); }

}  // namespace platform::web
