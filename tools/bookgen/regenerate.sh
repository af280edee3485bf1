#!/bin/sh
# Regenerates notation/book_lines.cpp. Needs Debian's gnuchess-book and
# stockfish packages, and Node.js with npm.
set -e
cd "$(dirname "$0")"
[ -d node_modules/chess.js ] || npm ci --silent
exec node bookgen.js "$@"
