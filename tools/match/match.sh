#!/usr/bin/env bash
# Plays whole games between a chess engine and Fairy-Max under the XBoard GUI,
# headless under Xvfb, and checks that every game ended the way a real game ends.
#
# The engine is driven in xboard mode directly, or in UCI mode through XBoard's
# UCI adapter (PolyGlot). Each game is one run of XBoard. While it runs, the
# script watches XBoard's debug log for moves and each program's exit record
# (record-exit): a program that died, or a side that made no move for a long
# time, ends the run at once. Afterwards it reads what the interface left
# behind - its exit status, its final-score line, the PGN file, its debug log
# and, in UCI mode, the adapter's log. A game that the opponent spoilt, by a
# crash or a hang, is played again, at most twice. The match fails at once,
# naming the engine, when the engine crashed, hung, lost on time, made an
# illegal move or complained, and whenever a game was not played to its end.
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
      --timeout SEC        give up on a game after SEC seconds
                           (default: generous, from the clock)
      --stall SEC          a side that makes no move for SEC seconds has hung
                           (default 90)
      --name NAME          the engine's name in the verdicts (default: the
                           binary's name, or the NICK of --installed)
  -d, --dir DIR            keep all output in DIR (default: a new temporary dir)
  -q, --quiet              print only the score and the faults
  -h, --help               this text

A game in which the opponent crashed or hung is reported ("opponent crashed:
SIGSEGV", "opponent hung") and played again, at most twice.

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
stall_s=90
name=""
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
    --stall) stall_s=$val ;;
    --name) name=$val ;;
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
is_count "$stall_s" && [ "$stall_s" -ge 1 ] || die_usage "--stall needs a positive number of seconds"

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

label=${name:-$(basename "$engine")}

if [ -n "$dir" ]; then
  mkdir -p "$dir" || exit 2
  dir=$(cd "$dir" && pwd)
else
  dir=$(mktemp -d "${TMPDIR:-/tmp}/match.XXXXXX") || exit 2
fi
case $dir in *[\"\ ]*) echo "match.sh: the output directory must not contain blanks or quotes: $dir" >&2; exit 2 ;; esac
# What the games leave, gathered over all games (only the tries that counted):
pgn=$dir/games.pgn
debug=$dir/xboard.debug
out=$dir/xboard.out
pglog=$dir/polyglot.log
rm -f "$pgn" "$debug" "$out" "$pglog"
rm -rf "$dir"/game-*
# A fresh home, so that no saved settings of a user change the match. XBoard
# finds its settings file through the password database, not through HOME, so
# it is also given a settings file of its own, in the output directory.
rm -rf "$dir/home"
mkdir -p "$dir/home"
settings=$dir/xboard.settings
rm -f "$settings"

# XBoard starts each program through record-exit, which notes how the program
# ended in the folder of the game's try (MATCH_TRY, set for each run of XBoard).
cp "$here/record-exit" "$dir/record-exit"
# Debian's Fairy-Max 5.0b segfaults at random starts on some processors,
# depending on where address-space randomisation puts it; started without
# randomisation (setarch -R, where it exists and is allowed) it starts clean.
norandom=""
setarch -R true 2>/dev/null && norandom="setarch -R "
# The opponent's wrapper is named after its program, the name XBoard gives a
# program that tells none of its own.
opponent_name=$(basename "${opponent%% *}")
mkdir -p "$dir/opponent"
opponent_cmd=$dir/opponent/$opponent_name
{
  echo '#!/bin/bash'
  echo "exec $dir/record-exit \"\$MATCH_TRY/opponent.exits\" $norandom$opponent"
} > "$opponent_cmd"
{
  echo '#!/bin/bash'
  printf 'exec %s "$MATCH_TRY/engine.exits" %q' "$dir/record-exit" "$engine"
  [ -z "$engine_args" ] || printf ' %s' "$engine_args"
  echo
} > "$dir/engine.sh"
chmod +x "$opponent_cmd" "$dir/engine.sh"
engine_cmd=$engine${engine_args:+ $engine_args}

# The watchdog of one game: an engine that hangs (or an interface waiting on a
# dialog) must not hang the caller. The default allows the game both full
# clocks three times over; the stall watch below ends a game without moves
# long before.
if [ -z "$timeout_s" ]; then
  tc_s=$(( 10#${tc%%:*} * 60 ))
  [[ $tc == *:* ]] && tc_s=$(( tc_s + 10#${tc#*:} ))
  timeout_s=$(( 180 + 3 * (tc_s + tc_s / odds) ))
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
  mkdir -p "$dir/register"
  (cd "$dir" && HOME="$dir/home" MATCH_TRY="$dir/register" timeout --kill-after=20 120 \
     xvfb-run -a -s "-screen 0 1280x1024x24" xboard -settingsFile "$settings" -saveSettingsFile "$settings" \
       -saveSettingsOnExit true -noGUI -mg 1 -xexit -xponder -tc 1 -fcp "$opponent_cmd" -scp "$opponent_cmd" \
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

# How a program ended, from its exit record: nothing for a clean "exit 0",
# else "crashed: SIGSEGV", "exited with status 3", ...
ending_of() {
  local line
  line=$(grep -v -x 'exit 0' "$1" 2>/dev/null | head -n 1)
  case $line in
    "") ;;
    signal*) echo "crashed: ${line#signal }" ;;
    exit*) echo "exited with status ${line#exit }" ;;
    *) echo "$line" ;;
  esac
}

# The moves of a game so far: the lines in which a program sends its move.
moves_in() { grep -c -E '^[0-9]+ <(first |second): move ' "$1" 2>/dev/null; }
# The program to move, "first" or "second": the one that did not send the
# last move (the first program plays White).
to_move() {
  local last
  last=$(grep -E '^[0-9]+ <(first |second): move ' "$1" 2>/dev/null | tail -n 1)
  [[ $last == *"<first :"* ]] && echo second || echo first
}

# The ending of a game in its PGN file: "round|white|black|result|ending",
# the ending being the last comment of the move text, before the result.
pgn_games() {
  awk '
    function flush() {
      if (!started) return
      ending = ""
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
    END { flush() }' "$1"
}

faults=()
fault() { faults+=("$1"); }
notes=()
wins=0; losses=0; draws=0; played=0; engine_name=""; overruns=0

# play_game N TRY: one run of XBoard for game N. Sets "verdict" to ok, replay
# (the opponent spoilt the game: "why" says how) or failed (faults added).
play_game() {
  local g=$1 try=$2
  local t=$dir/game-$g.try-$try
  rm -rf "$t"
  mkdir -p "$t"
  local tpgn=$t/game.pgn tdebug=$t/xboard.debug tout=$t/xboard.out tpglog=$t/polyglot.log
  # The engine is XBoard's "first" or "second" program; the first one plays
  # White. The opponent's clock gets the odds.
  local me them
  if (( (g % 2 == 1) == (engine_black == 0) )); then me=first colour=White; else me=second colour=Black; fi
  [ $me = first ] && them=second || them=first
  local m=${me:0:1} o=${them:0:1}
  local args=(-settingsFile "$settings" -saveSettingsFile "$settings"
        -noGUI -mg 1 -sgf "$tpgn" -xexit -xponder
        -tc "$tc" -"${them}TimeOdds" "$odds"
        -"${o}cp" "$opponent_cmd" -"${o}d" "$dir"
        -saveSettingsOnExit false -soundProgram "" -debug -nameOfDebugFile "$tdebug")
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
    args+=(-"${m}UCI" -adapterCommand "polyglot -noini -ec \"%fcp\" -ed \"%fd\" -log true -lf \"$tpglog\"")
  fi

  # timeout puts itself and everything it starts in a process group of its
  # own, which it signals as a whole. It is only the last resort: the watch
  # below ends the run after timeout_s seconds, having read the records first.
  (cd "$dir" && exec env HOME="$dir/home" MATCH_TRY="$t" timeout --kill-after=10 $((timeout_s + 60)) \
     xvfb-run -a -s "-screen 0 1280x1024x24" xboard "${args[@]}") >"$tout" 2>&1 </dev/null &
  local pid=$! moves=0 n began=$SECONDS since=$SECONDS stalled="" died_at="" late=0
  local mine_ended theirs_ended
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    mine_ended=$(ending_of "$t/engine.exits")
    theirs_ended=$(ending_of "$t/opponent.exits")
    if [ -n "$mine_ended$theirs_ended" ]; then
      # A program died: XBoard may not notice. A few seconds for it to end
      # the game by itself, then the run is ended.
      [ -n "$died_at" ] || died_at=$SECONDS
      (( SECONDS - died_at >= 5 )) && break
      continue
    fi
    # Progress: a move, or XBoard's first line (Xvfb takes a while to start).
    n=$(moves_in "$tdebug")
    [ -n "$n" ] || { since=$SECONDS; continue; }
    if [ "$n" != "$moves" ]; then moves=$n; since=$SECONDS; fi
    if (( SECONDS - since >= stall_s )); then stalled=$(to_move "$tdebug"); break; fi
    if (( SECONDS - began >= timeout_s )); then late=1; break; fi
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    for _ in 1 2 3 4 5; do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
    # A stopped program keeps a SIGTERM pending: the whole group, by force.
    kill -KILL -- "-$pid" 2>/dev/null
  fi
  wait "$pid"
  local status=$?
  # After a run that ended by itself, the records as the programs left them
  # (the last one may still be on its way out); after one ended here, those
  # read before, since ending the run ends the programs too.
  if [ -z "$stalled" ] && [ $late = 0 ]; then
    sleep 1
    mine_ended=$(ending_of "$t/engine.exits")
    theirs_ended=$(ending_of "$t/opponent.exits")
  fi

  # The game as the PGN file has it: one game, with a real result.
  local record="" result="" ending="" white="" black="" round
  [ -s "$tpgn" ] && record=$(pgn_games "$tpgn" | head -n 1)
  IFS='|' read -r round white black result ending <<< "$record"
  local finished=0
  [[ $result =~ ^(1-0|0-1|1/2-1/2)$ ]] && [ $status = 0 ] && finished=1

  verdict=failed
  if [ -n "$mine_ended" ]; then
    fault "game $g: $label $mine_ended (the engine's exit record)"
    return
  fi
  if [ -n "$theirs_ended" ] && [ $finished = 0 ]; then
    verdict=replay why="opponent $theirs_ended"
    return
  fi
  if [ -n "$stalled" ]; then
    if [ "$stalled" = "$me" ]; then
      fault "game $g: $label hung: no move for $stall_s s, with the engine to move"
    else
      verdict=replay why="opponent hung: no move for $stall_s s, with the opponent to move"
    fi
    return
  fi
  if [ $late = 1 ]; then
    fault "game $g: not finished within $timeout_s s (still going after $moves moves; --timeout)"
    return
  fi
  # XBoard ends with SIGTERM an opponent that is slow to quit.
  case $theirs_ended in
    ""|"crashed: SIGTERM") ;;
    *) notes+=("game $g: the opponent $theirs_ended after the game had ended") ;;
  esac

  # The interface itself.
  local before=${#faults[@]}
  if [ $status = 124 ] || [ $status = 137 ]; then
    fault "game $g: xboard did not finish within $((timeout_s + 60)) s (stopped by the watchdog)"
  elif [ $status != 0 ]; then
    fault "game $g: xboard exited with status $status"
  fi
  local final complaints
  final=$(grep -E 'final score [0-9]+-[0-9]+-[0-9]+' "$tout" | tail -n 1)
  [ -n "$final" ] || fault "game $g: xboard printed no final-score line"
  complaints=$(grep -v -E 'final score [0-9]+-[0-9]+-[0-9]+' "$tout" | grep -i -E 'error|illegal|exited|fail|crash' | head -n 10)
  [ -z "$complaints" ] || fault "game $g: xboard complained:"$'\n'"$complaints"

  # The game: a real result, and an ending that is not a forfeit, a time loss,
  # a crash or a false claim.
  local name
  if [ -z "$record" ]; then
    fault "game $g: no game in the PGN file ($tpgn)"
  else
    [ $colour = White ] && name=$white || name=$black
    [ -n "$engine_name" ] || engine_name=$name
    case "$result" in
      1-0|0-1|1/2-1/2) ;;
      *) fault "game $g ($white - $black) has no result: \"$result\" {$ending}" ;;
    esac
    if grep -q -i -E 'on time|flags? fell|forfeit|illegal|false .*claim|error|exited|crash|disconnect|abort' <<<"$ending"; then
      fault "game $g ($white - $black, $label is $colour) ended badly: {$ending} $result"
    elif grep -q -i "$colour resigns" <<<"$ending"; then
      fault "game $g: $label's side ($colour) resigned: {$ending} $result"
    fi
  fi

  # What the engine said: no refused moves, no error lines. In UCI mode the
  # adapter stands between, and its log shows the engine's own lines.
  # Before each of its moves XBoard also tells the engine its own clock ("time",
  # in centiseconds); once the clock has run out it sends "time 1" (XBoard does
  # not end the game for it unless it calls the flag, --flag).
  local tag said n_over
  if [ $me = first ]; then tag="first :"; else tag="second:"; fi
  if [ -s "$tdebug" ]; then
    said=$(grep -F -- "<$tag" "$tdebug" | grep -i -E 'illegal move|error' | head -n 10)
    [ -z "$said" ] || fault "game $g: $label (or its adapter) said, in the xboard debug log:"$'\n'"$said"
    n_over=$(grep -F -- ">$tag time " "$tdebug" | awk '$NF <= 1 { n++ } END { print n + 0 }')
    overruns=$((overruns + n_over))
  else
    fault "game $g: xboard wrote no debug log ($tdebug)"
  fi
  if [ "$protocol" = uci ]; then
    if [ -s "$tpglog" ]; then
      said=$(grep -E 'Engine->Adapter:|POLYGLOT' "$tpglog" | grep -i -E 'illegal|error' | head -n 10)
      [ -z "$said" ] || fault "game $g: the UCI adapter's log shows:"$'\n'"$said"
    else
      fault "game $g: the UCI adapter wrote no log ($tpglog)"
    fi
  fi
  [ ${#faults[@]} -gt "$before" ] && return

  verdict=ok
  case "$result" in
    1-0) [ $colour = White ] && wins=$((wins + 1)) || losses=$((losses + 1)) ;;
    0-1) [ $colour = Black ] && wins=$((wins + 1)) || losses=$((losses + 1)) ;;
    *) draws=$((draws + 1)) ;;
  esac
  played=$((played + 1))
  say "game $g: $white - $black $result {$ending}"
  say "xboard: ${final#xboard: }"
  cat "$tpgn" >> "$pgn"
  cat "$tdebug" >> "$debug"
  cat "$tout" >> "$out"
  [ ! -f "$tpglog" ] || cat "$tpglog" >> "$pglog"
}

start=$(date +%s)
replays=2
for ((g = 1; g <= games; g++)); do
  for ((try = 1; ; try++)); do
    why=""
    play_game "$g" "$try"
    [ "$verdict" = replay ] || break
    if (( try > replays )); then
      fault "game $g: $why, in every one of its $try tries: the game was not played"
      break
    fi
    echo "game $g: $why; played again (replay $try of $replays, logs in $dir/game-$g.try-$try)"
  done
  [ "$verdict" = ok ] || break
done
elapsed=$(( $(date +%s) - start ))
[ "$overruns" = 0 ] || notes+=("the engine's clock had run out before $overruns of its moves (XBoard sent \"time 1\" or less)")

points=$(awk -v w=$wins -v d=$draws 'BEGIN { printf "%g", w + d / 2 }')
echo "score: ${engine_name:-$label} ($protocol${engine_args:+, $engine_args}) vs $opponent: +$wins -$losses =$draws, $points/$played in ${elapsed}s"
for n in "${notes[@]}"; do echo "note: $n"; done
if [ ${#faults[@]} -gt 0 ] || [ "$played" != "$games" ]; then
  for f in "${faults[@]}"; do echo "FAULT: $f"; done
  [ "$played" = "$games" ] || echo "FAULT: $played of $games game(s) played to their end"
  echo "match: FAILED (logs in $dir)"
  exit 1
fi
say "match: all $played game(s) finished cleanly"
exit 0
