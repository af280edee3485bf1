#!/usr/bin/env bash
# The Windows program as the engine of XBoard on Linux, started through Wine:
# one short game in xboard mode (with the book) and one in UCI mode through
# PolyGlot, both against Fairy-Max. Each must end normally with every engine
# move accepted (tools/match/match.sh checks the games). This shows that the
# protocols survive Windows console pipes.
#
#   xboard_over_wine_test.sh WINDOWS_PROGRAM_COMMAND
#
# The command is a script that starts the .exe under Wine (made by CMake from
# windows-program.in).
set -u
engine=${1:?usage: xboard_over_wine_test.sh WINDOWS_PROGRAM_COMMAND}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
match=$here/../../tools/match/match.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/xboard_over_wine.XXXXXX")

# Games are drawn after 20 moves: short, but long enough to leave the book
# and to cross a few clock commands.
runs=(
  "xboard-book|-p xboard -t 1 -a -book"
  "uci|-p uci -t 2 --mps 40 -b"
)
pids=()
for run in "${runs[@]}"; do
  name=${run%%|*}
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$match" -e "$engine" -n 1 --max-moves 20 -d "$work/$name" ${run#*|} > "$work/$name.out" 2>&1 &
  pids+=($!)
done
passed=0 failed=0
for i in "${!runs[@]}"; do
  name=${runs[$i]%%|*}
  if wait "${pids[$i]}"; then verdict=ok; passed=$((passed + 1)); else verdict=FAILED; failed=$((failed + 1)); fi
  echo "--- $name: $verdict"
  cat "$work/$name.out"
done
if [ $failed = 0 ]; then rm -rf "$work"; else echo "logs kept in $work"; fi
echo "$passed passed, $failed failed"
[ $failed = 0 ]
