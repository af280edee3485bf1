#!/usr/bin/env bash
# Takes a picture of XBoard, under Xvfb, in the middle of a game between the
# engine (in xboard mode, White) and Fairy-Max, with the engine output window
# showing both sides' thinking and the move list below it.
#
#   tools/match/screenshot.sh [ENGINE [OUT.png [SECONDS]]]
#
# ENGINE defaults to build/tormalind, OUT.png to docs/xboard.png, SECONDS (how
# far into the game the picture is taken) to 90. Needs the Debian packages
# xboard, xvfb, xauth, fairymax, xdotool and imagemagick.

set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
engine=${1:-$here/../../build/tormalind}
out=${2:-$here/../../docs/xboard.png}
seconds=${3:-90}
export PATH="$PATH:/usr/games"
for tool in xvfb-run xboard fairymax xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 2; }
done
[ -x "$engine" ] || { echo "screenshot.sh: no engine at $engine" >&2; exit 2; }
engine=$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine")
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

work=$(mktemp -d "${TMPDIR:-/tmp}/screenshot.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

# Debian's Fairy-Max 5.0b segfaults at random starts on some processors,
# depending on where address-space randomisation puts it; started without
# randomisation (setarch -R, where it exists and is allowed) it starts clean.
# The wrapper keeps its name, the one XBoard shows for it.
opponent=fairymax
if setarch -R true 2>/dev/null; then
  opponent=$work/fairymax
  printf '#!/bin/sh\nexec setarch -R %s "$@"\n' "$(command -v fairymax)" > "$opponent"
  chmod +x "$opponent"
fi

# Runs inside the virtual display: start the game, lay the windows out side by
# side (there is no window manager to do it), wait, take the picture.
cat > "$work/inside.sh" <<'EOF'
#!/usr/bin/env bash
engine=$1 out=$2 seconds=$3 work=$4 opponent=$5
xboard -fcp "$engine" -fd "$work" -scp "$opponent" -sd "$work" -mg 1 -tc 5 -mps 40 -secondTimeOdds 10 \
  -xponder -xexit -saveSettingsOnExit false -soundProgram "" -size medium -stickyWindows false \
  -engineOutputUp true -engineOutputW 740 -engineOutputH 460 \
  -moveHistoryUp true -moveHistoryW 740 -moveHistoryH 150 >"$work/xboard.out" 2>&1 &
xboard=$!
for _ in $(seq 50); do
  xdotool search --onlyvisible --name 'Engine Output' >/dev/null 2>&1 &&
    xdotool search --onlyvisible --name 'Move list' >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name 'Engine Output' windowmove %@ 535 0
xdotool search --onlyvisible --name 'Move list' windowmove %@ 535 475
sleep "$seconds"
import -window root -colors 256 "PNG8:$out"
kill "$xboard"
wait
EOF
chmod +x "$work/inside.sh"
HOME="$work/home" timeout $((seconds + 60)) \
  xvfb-run -a -s "-screen 0 1280x630x24" "$work/inside.sh" "$engine" "$out" "$seconds" "$work" "$opponent"
echo "screenshot.sh: wrote $out"
