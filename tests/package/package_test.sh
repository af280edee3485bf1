#!/usr/bin/env bash
# The Debian package as a user meets it: built with CPack from a Release build
# folder, checked with lintian, installed with apt-get, used (the manual page,
# both programs, XBoard finding the engine by its plugin file), removed, and
# nothing of it left behind.
#
#   tests/package/package_test.sh [BUILD_DIR]      (default: build)
#
# It installs into /usr, so it needs a Debian machine and root. Where either is
# missing, or a tool, or where a tormalind is already installed there, it is
# skipped with the reason, and fails with the reason when CI=true.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1

say() { echo "package test: $*"; }
unmet() {
  if [ "${CI:-}" = true ]; then say "FAILED: $*"; exit 1; fi
  say "SKIPPED: $*"; exit 0
}
failures=0
fail() { say "FAIL: $*"; failures=$((failures + 1)); }

# 1. Where it can run.
[ -f /etc/debian_version ] && command -v dpkg > /dev/null && command -v apt-get > /dev/null \
  || unmet "this is not a Debian machine (no /etc/debian_version, dpkg or apt-get); the test installs a .deb"
[ "$(id -u)" -eq 0 ] || unmet "not run as root; the test installs the package into /usr and removes it again"
export PATH="$PATH:/usr/games"
missing=""
for tool in cpack lintian man groff dpkg-shlibdeps file xvfb-run xboard fairymax; do
  command -v "$tool" > /dev/null || missing+=" $tool"
done
[ -z "$missing" ] || unmet "missing tools:$missing (tools/setup --tests installs them)"
if dpkg-query -W -f='${Status}' tormalind 2>/dev/null | grep -q "ok installed"; then
  unmet "a tormalind package is already installed here, and the test would remove it (apt-get remove tormalind first)"
fi
for f in /usr/games/tormalind /usr/games/tormalind32 /usr/share/games/plugins/xboard/tormalind.eng \
         /usr/share/man/man6/tormalind.6.gz /usr/share/doc/tormalind; do
  [ ! -e "$f" ] || unmet "$f is there already, not from a package (an install with --prefix /usr?); the package would replace it"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/package-test.XXXXXX")
start=$(date +%s)

# 2. The manual page reads without a single groff warning.
warnings=$(groff -man -ww -z "$root/docs/tormalind.6" 2>&1)
[ -z "$warnings" ] || fail "groff warns about docs/tormalind.6:"$'\n'"$warnings"

# 3. The package.
rm -f "$build"/tormalind_*.deb
(cd "$build" && cpack -G DEB) > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; say "FAILED: cpack -G DEB"; exit 1; }
debs=("$build"/tormalind_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { say "FAILED: cpack made no single tormalind_*.deb"; exit 1; }
deb=${debs[0]}
say "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = 0.25 ] || fail "version is \"$(field Version)\", not 0.25"
[ "$(field Section)" = games ] || fail "section is \"$(field Section)\", not games"
depends=$(field Depends)
depended=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//')
# The 64-bit and the 32-bit C and C++ runtimes, as dpkg-shlibdeps names them.
for p in libc6 libstdc++6 libc6-i386 lib32stdc++6; do
  grep -q -x -F "$p" <<< "$depended" || fail "Depends lacks $p: $depends"
done
# The files, with their modes; directories are left out.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { line = $1 " " $6; if ($7 == "->") line = line " -> " $8; print line }' \
  | sed 's| \./| /|' | LC_ALL=C sort > "$work/files"
if ! diff -u "$here/expected-files" "$work/files"; then
  fail "the package's files differ from tests/package/expected-files (- expected, + built)"
fi
plugin=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/games/plugins/xboard/tormalind.eng)
[ "$plugin" = $'plugin spec 0.0\n/usr/games/tormalind\nchess' ] \
  || fail "the XBoard plugin does not name /usr/games/tormalind:"$'\n'"$plugin"

lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1
lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/lintian: /'
[ $lintian_status -eq 0 ] || fail "lintian reports errors"

# 4. Installed as a user installs it, and taken away again whatever happens next.
installed_files=""
remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 tormalind > "$work/remove.log" 2>&1
}
trap 'remove_package; rm -rf "$work"' EXIT
if ! (cd "$build" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
        "./$(basename "$deb")") > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  say "FAILED: apt-get install ./$(basename "$deb")"
  exit 1
fi
installed_files=$(dpkg -L tormalind)
# The list that the check of what removal leaves goes through.
grep -q -x -F /usr/games/tormalind <<< "$installed_files" || fail "dpkg -L tormalind does not list /usr/games/tormalind"
say "installed"

# 5. What the user finds: the manual page under both names ...
for name in tormalind tormalind32; do
  page=$(man -w "$name" 2>&1)
  [ "$page" = /usr/share/man/man6/tormalind.6.gz ] || fail "man -w $name gives \"$page\""
done
shown=$(MANWIDTH=80 man -P cat tormalind 2>&1)
grep -q -F "tormalind, tormalind32 - console chess engine" <<< "$shown" || fail "man tormalind shows:"$'\n'"$(head -n 8 <<< "$shown")"

# ... both programs, answering protover ...
expected_features='feature setboard=1
feature analyze=1
feature usermove=1
feature time=1
feature draw=0
feature sigint=0
feature sigterm=0
feature ping=1
feature myname="Tormalind 0.25 TZ"
feature colors=0
feature reuse=0
feature done=1'
for program in /usr/games/tormalind /usr/games/tormalind32; do
  out=$(printf 'xboard\nprotover 2\nquit\n' | timeout 20 "$program")
  status=$?
  [ $status -eq 0 ] || fail "$program ended with status $status"
  [ "$(sed -n 2p <<< "$out")" = "Tormalind Chess Engine, V0.25 TZ" ] || fail "$program has no banner: $(head -n 2 <<< "$out")"
  [ "$(tail -n 13 <<< "$out")" = "feature done=0"$'\n'"$expected_features" ] \
    || fail "$program answers protover 2 with:"$'\n'"$(tail -n 13 <<< "$out")"
done

# ... and XBoard, which finds the engine by its plugin file: one short game
# against Fairy-Max, adjudicated after 20 moves if it has not ended before.
if "$root/tools/match/match.sh" --installed tormalind -n 1 -t 1 --max-moves 20 -d "$work/match" -q > "$work/match.log" 2>&1; then
  grep -q '^score: Tormalind 0.25 TZ' "$work/match.log" || fail "the game was not played by the engine:"$'\n'"$(cat "$work/match.log")"
  grep -q -F 'StartChildProcess (dir=".") /usr/games/tormalind' "$work/match/xboard.debug" \
    || fail "XBoard did not start /usr/games/tormalind"
  sed 's/^/xboard -fe tormalind: /' "$work/match.log"
else
  cat "$work/match.log"
  fail "xboard -fe tormalind against Fairy-Max did not finish cleanly"
fi

# 6. Removed, it leaves nothing: no file of its list, none of its own folders,
# and no manual page for man to find.
trap 'rm -rf "$work"' EXIT
remove_package || { cat "$work/remove.log"; fail "apt-get remove tormalind failed"; }
if dpkg-query -W -f='${Status}' tormalind 2>/dev/null | grep -q "ok installed"; then
  fail "tormalind is still installed after apt-get remove"
fi
while IFS= read -r path; do
  [ -n "$path" ] && [ "$path" != /. ] || continue
  if [ -L "$path" ] || [ -f "$path" ]; then
    fail "left behind: $path"
  elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ]; then
    fail "left behind, empty: $path"
  fi
done <<< "$installed_files"
[ ! -e /usr/share/doc/tormalind ] || fail "left behind: /usr/share/doc/tormalind"
if page=$(man -w tormalind 2>/dev/null); then fail "man still finds $page"; fi

elapsed=$(( $(date +%s) - start ))
if [ $failures -gt 0 ]; then
  say "FAILED ($failures fault(s)) in ${elapsed}s"
  exit 1
fi
say "passed in ${elapsed}s: built, lintian clean of errors, installed, used, removed without a trace"
