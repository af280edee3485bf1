#!/usr/bin/env bash
# Whole games under the XBoard GUI against Fairy-Max, headless, in both
# protocols: in each, one game with the book off and the engine playing Black,
# and one with "-book" and the engine playing White, whose first move then
# always comes from the book. The four games run at the same time; each must
# end normally (see tools/match/match.sh for the checks).
#
#   tests/e2e/xboard_match_test.sh ENGINE
#
# Needs the Debian packages xboard, xvfb, xauth, fairymax and polyglot.
# Exit status 0 when all four games passed.

set -u
engine=${1:?usage: xboard_match_test.sh ENGINE}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
match=$here/../../tools/match/match.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/xboard_match_test.XXXXXX")

# name and match arguments, one game each. In xboard mode the engine follows
# the clock it is told (here two minutes for the game); in UCI mode it always
# thinks as for ten seconds, so that game gets a roomy classical clock.
# Games are drawn after 60 moves to keep the run short.
runs=(
  "xboard|-p xboard -t 2 -b"
  "xboard-book|-p xboard -t 2 -a -book"
  "uci|-p uci -t 10 --mps 40 -b"
  "uci-book|-p uci -t 10 --mps 40 -a -book"
)

pids=()
for run in "${runs[@]}"; do
  name=${run%%|*}
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$match" -e "$engine" -n 1 --max-moves 60 -d "$work/$name" ${run#*|} >"$work/$name.out" 2>&1 &
  pids+=($!)
done

# A book move comes without any search: in UCI mode the engine reports the
# chosen book line ("info pv ..."), in xboard mode its move follows the
# announcement with no thinking line between.
book_was_used() {
  case $1 in
    uci*) grep -q 'Engine->Adapter: info pv ' "$work/$1/polyglot.log" ;;
    *) awk '/ <(first :|second:) / { if (announced && / move /) found = 1; announced = / Searching during / }
            END { exit !found }' "$work/$1/xboard.debug" ;;
  esac
}

passed=0 failed=0
for i in "${!runs[@]}"; do
  name=${runs[$i]%%|*}
  verdict=ok
  wait "${pids[$i]}" || verdict=FAILED
  if [ $verdict = ok ] && [[ $name == *-book ]] && ! book_was_used "$name"; then
    verdict="FAILED (no move came from the book)"
  fi
  if [ "$verdict" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  echo "--- $name: $verdict"
  cat "$work/$name.out"
done

if [ $failed = 0 ]; then
  rm -rf "$work"
else
  echo "logs kept in $work"
fi
echo "$passed passed, $failed failed"
[ $failed = 0 ]
