#!/usr/bin/env bash
# Plays whole games between a chess engine and Fairy-Max under the XBoard GUI,
# headless under Xvfb, and checks that every game ended the way a real game ends.
#
# The engine is driven in xboard mode directly, or in UCI mode through XBoard's
# UCI adapter (PolyGlot). Afterwards the script reads what the interface left
# behind - its exit status, its final-score line, the PGN file, its debug log and,
# in UCI mode, the adapter's log - and fails when any game was unfinished, lost on
# time, forfeited, claimed illegal, or when the engine crashed or complained.
#
# Run with --help for the options.

set -u

usage() {
  cat <<'EOF'
Usage: match.sh [options]

  -e, --engine PATH        engine binary (default: build/tormalind of this tree)
      --installed NICK     instead of a binary, the engine that XBoard knows by
                           NICK from its plugin file (an installed package):
                           XBoard starts once to register the plugins in its
                           engine list, then plays with -fe NICK (or -se NICK)
  -a, --engine-args ARGS   extra arguments for the engine, e.g. "-book"
  -p, --protocol P         xboard (default) or uci (through XBoard's -fUCI adapter)
  -n, --games N            number of games, colours alternating (default 2)
  -b, --engine-black       the engine plays Black in the first game (default White)
  -t, --tc MIN[:SEC]       time per session for both sides (default 5)
      --mps N              moves per session (classical clock); without it the
                           whole game is one session (-inc, default 0)
  -i, --inc SEC            increment per move in seconds (default 0; ignored with --mps)
  -o, --odds N             the opponent gets 1/N of the time (default 10)
      --opponent CMD       opponent engine, an xboard engine (default fairymax)
      --engine-options S   option list for the engine, as XBoard's -firstOptions
                           (e.g. "useInternalOpeningBook=1" in UCI mode)
      --max-moves N        adjudicate a draw after N moves (default 0: never)
      --flag               XBoard calls the flag: a side whose clock runs out loses
                           (XBoard's default, kept without this switch, lets the game
                           go on; a run-out clock of the engine is then only noted)
      --timeout SEC        give up on the whole match after SEC seconds
                           (default: generous, from the clock and the games)
  -d, --dir DIR            keep all output in DIR (default: a new temporary dir)
  -q, --quiet              print only the score and the faults
  -h, --help               this text

Exit status: 0 when every game finished cleanly, 1 on any fault, 2 on bad usage
or missing tools.
EOF
}

die_usage() { echo "match.sh: $*" >&2; echo "Try 'match.sh --help'." >&2; exit 2; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
engine="$here/../../build/tormalind"
engine_args=""
installed=""
protocol=xboard
games=2
engine_black=0
tc=5
mps=""
inc=0
odds=10
opponent=fairymax
engine_options=""
max_moves=0
timeout_s=""
dir=""
quiet=0
flag=0

while [ $# -gt 0 ]; do
  opt=$1
  case $opt in
    -h|--help) usage; exit 0 ;;
    -b|--engine-black) engine_black=1; shift; continue ;;
    -q|--quiet) quiet=1; shift; continue ;;
    --flag) flag=1; shift; continue ;;
  esac
  [ $# -ge 2 ] || die_usage "option $opt needs a value"
  val=$2
  case $opt in
    -e|--engine) engine=$val ;;
    --installed) installed=$val ;;
    -a|--engine-args) engine_args=$val ;;
    -p|--protocol) protocol=$val ;;
    -n|--games) games=$val ;;
    -t|--tc) tc=$val ;;
    --mps) mps=$val ;;
    -i|--inc) inc=$val ;;
    -o|--odds) odds=$val ;;
    --opponent) opponent=$val ;;
    --engine-options) engine_options=$val ;;
    --max-moves) max_moves=$val ;;
    --timeout) timeout_s=$val ;;
    -d|--dir) dir=$val ;;
    *) die_usage "unknown option $opt" ;;
  esac
  shift 2
done

case $protocol in xboard|uci) ;; *) die_usage "protocol must be xboard or uci" ;; esac
is_count() { [[ $1 =~ ^[0-9]+$ ]]; }
is_count "$games" && [ "$games" -ge 1 ] || die_usage "--games needs a positive number"
[[ $tc =~ ^[0-9]+(:[0-9]{1,2})?$ ]] || die_usage "--tc needs MIN or MIN:SEC"
[ -z "$mps" ] || is_count "$mps" || die_usage "--mps needs a number"
is_count "$inc" || die_usage "--inc needs a number of seconds"
is_count "$odds" && [ "$odds" -ge 1 ] || die_usage "--odds needs a positive number"
is_count "$max_moves" || die_usage "--max-moves needs a number"
[ -z "$timeout_s" ] || is_count "$timeout_s" || die_usage "--timeout needs seconds"

# Debian installs the GUI and the engines under /usr/games.
export PATH="$PATH:/usr/games"
missing=""
for tool in xvfb-run xboard "${opponent%% *}"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=" $tool"
done
[ "$protocol" = uci ] && { command -v polyglot >/dev/null 2>&1 || missing+=" polyglot"; }
[ -z "$missing" ] || { echo "match.sh: missing tools:$missing (Debian: xboard xvfb xauth fairymax polyglot)" >&2; exit 2; }

if [ -n "$installed" ]; then
  [ "$protocol" = xboard ] && [ -z "$engine_args" ] || die_usage "--installed plays the plugin's engine as it is: xboard protocol, no --engine-args"
  engine=$installed
else
  [ -x "$engine" ] && [ -f "$engine" ] || { echo "match.sh: no engine binary at $engine" >&2; exit 2; }
  engine=$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine")
fi

if [ -n "$dir" ]; then
  mkdir -p "$dir" || exit 2
  dir=$(cd "$dir" && pwd)
else
  dir=$(mktemp -d "${TMPDIR:-/tmp}/match.XXXXXX") || exit 2
fi
case $dir in *[\"\ ]*) echo "match.sh: the output directory must not contain blanks or quotes: $dir" >&2; exit 2 ;; esac
pgn=$dir/games.pgn
debug=$dir/xboard.debug
out=$dir/xboard.out
pglog=$dir/polyglot.log
rm -f "$pgn" "$debug" "$out" "$pglog"
# A fresh home, so that no saved settings of a user change the match. XBoard
# finds its settings file through the password database, not through HOME, so
# it is also given a settings file of its own, in the output directory.
rm -rf "$dir/home"
mkdir -p "$dir/home"
settings=$dir/xboard.settings
rm -f "$settings"

# The engine is XBoard's "first" or "second" program; the first one plays White in
# the odd games. The opponent's clock gets the odds.
if [ $engine_black = 0 ]; then me=first; them=second; else me=second; them=first; fi
m=${me:0:1}; t=${them:0:1}
engine_cmd=$engine${engine_args:+ $engine_args}
# XBoard starts the engine through this small wrapper, which notes how each engine
# process ended: an interface does not always notice a crash (an engine that dies
# while thinking just looks like one that lets its clock run out).
exits=$dir/engine-exits.log
rm -f "$exits"
{
  echo '#!/bin/bash'
  printf '%q' "$engine"; [ -z "$engine_args" ] || printf ' %s' "$engine_args"; echo
  echo 'status=$?'
  printf 'echo "$status" >> %q\n' "$exits"
  echo 'exit $status'
} > "$dir/engine.sh"
chmod +x "$dir/engine.sh"
args=(-settingsFile "$settings" -saveSettingsFile "$settings"
      -noGUI -mg "$games" -sgf "$pgn" -xexit -xponder
      -tc "$tc" -"${them}TimeOdds" "$odds"
      -"${t}cp" "$opponent" -"${t}d" "$dir"
      -saveSettingsOnExit false -soundProgram "" -debug -nameOfDebugFile "$debug")
if [ -n "$installed" ]; then
  args+=(-"${m}e" "$installed")
else
  args+=(-"${m}cp" "$dir/engine.sh" -"${m}d" "$dir")
fi
if [ -n "$mps" ]; then args+=(-mps "$mps"); else args+=(-inc "$inc"); fi
[ "$max_moves" -gt 0 ] && args+=(-adjudicateDrawMoves "$max_moves")
[ $flag = 1 ] && args+=(-autoCallFlag true)
[ -n "$engine_options" ] && args+=(-"${me}Options" "$engine_options")
if [ "$protocol" = uci ]; then
  args+=(-"${m}UCI" -adapterCommand "polyglot -noini -ec \"%fcp\" -ed \"%fd\" -log true -lf \"$pglog\"")
fi

# The watchdog: an engine that hangs (or an interface waiting on a dialog) must
# not hang the caller. The default allows each game both full clocks three times over.
if [ -z "$timeout_s" ]; then
  tc_s=$(( 10#${tc%%:*} * 60 ))
  [[ $tc == *:* ]] && tc_s=$(( tc_s + 10#${tc#*:} ))
  timeout_s=$(( 120 + games * (3 * (tc_s + tc_s / odds) + 60) ))
  [ -n "$mps" ] && timeout_s=$(( timeout_s * 2 ))
fi

say() { [ $quiet = 1 ] || echo "$@"; }
if [ -n "$mps" ]; then clock="$tc min per $mps moves"; else clock="$tc min + $inc s per move"; fi
say "match: $engine_cmd ($protocol) vs $opponent, $games game(s), $clock, opponent's time /$odds"
say "match: output in $dir"

# An installed engine: XBoard reads the plugin files at start-up, after it has
# looked up the engines named on its command line, and adds the new ones to the
# engine list that it saves on exit. So, as for a user, a first start (a
# one-move game of the opponent against itself) registers the engine, and the
# match starts XBoard again, with only that engine list kept from the first
# start's settings.
if [ -n "$installed" ]; then
  (cd "$dir" && HOME="$dir/home" timeout --kill-after=20 120 \
     xvfb-run -a -s "-screen 0 1280x1024x24" xboard -settingsFile "$settings" -saveSettingsFile "$settings" \
       -saveSettingsOnExit true -noGUI -mg 1 -xexit -xponder -tc 1 -fcp "$opponent" -scp "$opponent" \
       -adjudicateDrawMoves 1 -soundProgram "") >"$dir/xboard-register.out" 2>&1 </dev/null
  list=$(awk '/^-firstChessProgramNames \{/, /^\}/' "$settings" 2>/dev/null)
  if [ -z "$list" ]; then
    echo "match.sh: XBoard's first start saved no engine list (output in $dir/xboard-register.out)" >&2
    exit 1
  fi
  printf '%s\n' "$list" > "$settings"
  say "match: XBoard's engine list after its first start:"
  say "$list"
fi

start=$(date +%s)
(cd "$dir" && HOME="$dir/home" timeout --kill-after=20 "$timeout_s" \
   xvfb-run -a -s "-screen 0 1280x1024x24" xboard "${args[@]}") >"$out" 2>&1 </dev/null
status=$?
elapsed=$(( $(date +%s) - start ))

faults=()
fault() { faults+=("$1"); }
notes=()

# 1. The interface itself.
if [ $status = 124 ] || [ $status = 137 ]; then
  fault "xboard did not finish within $timeout_s s (stopped by the watchdog)"
elif [ $status != 0 ]; then
  fault "xboard exited with status $status"
fi
final=$(grep -E 'final score [0-9]+-[0-9]+-[0-9]+' "$out" | tail -n 1)
if [ -z "$final" ]; then
  fault "xboard printed no final-score line"
fi
complaints=$(grep -v -E 'final score [0-9]+-[0-9]+-[0-9]+' "$out" | grep -i -E 'error|illegal|exited|fail|crash' | head -n 10)
[ -z "$complaints" ] || fault "xboard complained:"$'\n'"$complaints"

# 2. The games in the PGN: one record per game, each with a real result and an
# ending that is not a forfeit, a time loss, a crash or a false claim.
games_seen=0; wins=0; losses=0; draws=0; engine_name=""
if [ -s "$pgn" ]; then
  while IFS='|' read -r round white black result ending; do
    games_seen=$((games_seen + 1))
    # The first program plays White in the odd games.
    if (( (games_seen % 2 == 1) == (engine_black == 0) )); then colour=White; name=$white; else colour=Black; name=$black; fi
    [ -n "$engine_name" ] || engine_name=$name
    case "$result" in
      1-0) [ $colour = White ] && wins=$((wins + 1)) || losses=$((losses + 1)) ;;
      0-1) [ $colour = Black ] && wins=$((wins + 1)) || losses=$((losses + 1)) ;;
      1/2-1/2) draws=$((draws + 1)) ;;
      *) fault "game $games_seen ($white - $black) has no result: \"$result\" {$ending}" ;;
    esac
    if grep -q -i -E 'on time|flags? fell|forfeit|illegal|false .*claim|error|exited|crash|disconnect|abort' <<<"$ending"; then
      fault "game $games_seen ($white - $black, the engine is $colour) ended badly: {$ending} $result"
    elif grep -q -i "$colour resigns" <<<"$ending"; then
      fault "game $games_seen: the engine's side ($colour) resigned: {$ending} $result"
    fi
    say "game $games_seen: $white - $black $result {$ending}"
  done < <(awk '
      function flush() {
        if (!started) return
        ending = ""
        # The ending is the last comment of the move text, just before the result.
        if (match(text, /\{[^{}]*\}[ \t]*(1-0|0-1|1\/2-1\/2|\*)[ \t]*$/)) {
          ending = substr(text, RSTART + 1, RLENGTH)
          sub(/\}.*/, "", ending)
        }
        gsub(/\|/, "/", white); gsub(/\|/, "/", black)
        print round "|" white "|" black "|" result "|" ending
        started = 0; text = ""
      }
      /^\[Event / { flush(); started = 1; next }
      /^\[Round /  { round = $0; gsub(/^\[Round "|"\]$/, "", round); next }
      /^\[White /  { white = $0; gsub(/^\[White "|"\]$/, "", white); next }
      /^\[Black /  { black = $0; gsub(/^\[Black "|"\]$/, "", black); next }
      /^\[Result / { result = $0; gsub(/^\[Result "|"\]$/, "", result); next }
      /^\[/ { next }
      { text = text " " $0 }
      END { flush() }' "$pgn")
else
  fault "no PGN file was saved ($pgn)"
fi
[ "$games_seen" = "$games" ] || fault "the PGN holds $games_seen game(s), $games were to be played"

# 3. What the engine said: no refused moves, no error lines. In UCI mode the
# adapter stands between, and its log shows the engine's own lines.
# Before each of its moves XBoard also tells the engine its own clock ("time",
# in centiseconds); once the clock has run out it sends "time 1" (XBoard does
# not end the game for it unless it calls the flag, --flag).
if [ $me = first ]; then tag="first :"; else tag="second:"; fi
if [ -s "$debug" ]; then
  said=$(grep -F -- "<$tag" "$debug" | grep -i -E 'illegal move|error' | head -n 10)
  [ -z "$said" ] || fault "the engine (or its adapter) said, in the xboard debug log:"$'\n'"$said"
  overruns=$(grep -F -- ">$tag time " "$debug" | awk '$NF <= 1 { n++ } END { if (n) print n }')
  [ -z "$overruns" ] || notes+=("the engine's clock had run out before $overruns of its moves (XBoard sent \"time 1\" or less)")
else
  fault "xboard wrote no debug log ($debug)"
fi
if [ "$protocol" = uci ]; then
  if [ -s "$pglog" ]; then
    said=$(grep -E 'Engine->Adapter:|POLYGLOT' "$pglog" | grep -i -E 'illegal|error' | head -n 10)
    [ -z "$said" ] || fault "the UCI adapter's log shows:"$'\n'"$said"
  else
    fault "the UCI adapter wrote no log ($pglog)"
  fi
fi

# 4. How the engine processes ended: each one on "quit", with status 0.
sleep 1   # the last engine may still be on its way out
if [ -s "$exits" ]; then
  bad=$(grep -v -x 0 "$exits" | sort | uniq -c | awk '{ printf "%s%s time(s) status %s", sep, $1, $2; sep = ", " }')
  if [ -n "$bad" ]; then
    fault "the engine process ended abnormally: $bad (a status above 128 is death by signal status-128, e.g. 139 = segmentation fault, 134 = abort)"
  fi
else
  say "match: no engine exit was recorded (the interface ended the engine by a signal)"
fi

# 5. The score, from the engine's side, and the verdict.
points=$(awk -v w=$wins -v d=$draws 'BEGIN { printf "%g", w + d / 2 }')
echo "score: ${engine_name:-engine} ($protocol${engine_args:+, $engine_args}) vs $opponent: +$wins -$losses =$draws, $points/$games_seen in ${elapsed}s"
[ -z "$final" ] || say "xboard: ${final#xboard: }"
for n in "${notes[@]}"; do echo "note: $n"; done
if [ ${#faults[@]} -gt 0 ]; then
  for f in "${faults[@]}"; do echo "FAULT: $f"; done
  echo "match: FAILED (logs in $dir)"
  exit 1
fi
say "match: all $games_seen game(s) finished cleanly"
exit 0
