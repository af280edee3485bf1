#!/usr/bin/env bash
# The npm package as a user gets it: the tarball installed offline into an
# empty folder, then the engine started with npx.
#
#   npm-package-test.sh WEB_DIR LINUX_TORMALIND
#
# Checks: the tarball holds the programs, the README and the licence, and
# its package.json names the package, version, licence, bin and exports;
# "npm install ./tormalind-0.25.0.tgz" works without the network; "npx
# tormalind" answers a UCI session (uci, isready, position and go, quit) and
# exits with 0; "npx tormalind -book" prints what the Linux program prints
# for the same book game, times masked; the worker files resolve through the
# package's exports. Exit 77 when the tarball is missing (a failure under CI).
set -u
web=$(realpath -m "$1") linux=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
mask=$here/../support/mask-times
tarball=$web/tormalind-0.25.0.tgz
if [ ! -f "$tarball" ]; then
  echo "no $tarball (tools/web/build makes it)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/npm-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0 passed=0
check() { # check WHAT COMMAND...
  local what=$1; shift
  if "$@" > "$work/out" 2>&1; then passed=$((passed + 1)); else
    failed=$((failed + 1)); echo "FAIL: $what"; head -n 30 "$work/out"; fi
}

contents=$(tar tzf "$tarball" | sort | tr '\n' ' ')
expected="package/LICENSE package/README.md package/bin/tormalind.js package/package.json package/tormalind-worker.js package/tormalind-worker.wasm package/tormalind.js "
check "the tarball holds the programs, the README and the licence" test "$contents" = "$expected"

mkdir "$work/user" "$work/cache"
cp "$tarball" "$work/user/"
cd "$work/user"
# No network: offline, with an empty cache of its own.
export npm_config_cache=$work/cache npm_config_offline=true npm_config_audit=false npm_config_fund=false \
  npm_config_update_notifier=false
check "npm install ./tormalind-0.25.0.tgz offline into an empty folder" npm install --silent ./tormalind-0.25.0.tgz

check "package.json: name, version, licence, bin and exports" node -e '
  const p = require("tormalind/package.json");
  const want = { name: "tormalind", version: "0.25.0", license: "GPL-3.0-or-later" };
  for (const [k, v] of Object.entries(want)) if (p[k] !== v) throw new Error(`${k} is ${p[k]}, not ${v}`);
  if (!p.bin || !p.bin.tormalind) throw new Error("no bin entry tormalind");
  for (const f of ["tormalind-worker.js", "tormalind-worker.wasm", "tormalind.js"]) require.resolve(`tormalind/${f}`);
  if (!require("fs").readFileSync(require.resolve("tormalind/package.json").replace(/package.json$/, "LICENSE"), "utf8")
      .includes("GNU GENERAL PUBLIC LICENSE")) throw new Error("LICENSE is not the GPL text");'

printf 'uci\nisready\nposition startpos moves e2e4 e7e5\ngo\nquit\n' > "$work/session"
uci_session() {
  timeout 120 npx tormalind < "$work/session" > "$work/uci.out" || { echo "exit status $?"; cat "$work/uci.out"; return 1; }
  grep -qx uciok "$work/uci.out" && grep -qx readyok "$work/uci.out" \
    && grep -Eqx 'bestmove [a-h][1-8][a-h][1-8][qrbn]?' "$work/uci.out" || { cat "$work/uci.out"; return 1; }
}
check "npx tormalind: uci, isready, position and go, quit" uci_session

printf 'uci\nposition startpos\ngo\nposition startpos moves e2e4 e7e5\ngo\nquit\n' > "$work/book"
book_game() {
  "$linux" -book < "$work/book" | "$mask" > "$work/book.linux"
  timeout 120 npx tormalind -book < "$work/book" | "$mask" > "$work/book.npx"
  "$here/../support/printed" "$work/book.linux" "$work/book.npx" && diff "$work/book.linux" "$work/book.npx"
}
check "npx tormalind -book prints what the Linux program prints" book_game

echo "$passed passed, $failed failed (the npm package)"
[ "$failed" -eq 0 ]
