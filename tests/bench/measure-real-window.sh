#!/usr/bin/env bash
# Measures the real game in a real window under Xvfb, as a player runs it:
# the time from exec to the first frame on screen, the CPU it takes at the
# title and in a game left alone (20 s each), and its peak resident memory.
# Not a test: figures for the README and for the record.
#
#   measure-real-window.sh PROGRAM PROBE [DATA_DIR]
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
probe=$2
data=${3:-}
seconds=${MEASURE_SECONDS:-20}
[ -x "$program" ] && [ -x "$probe" ] || { echo "usage: measure-real-window.sh PROGRAM PROBE [DATA_DIR]" >&2; exit 2; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-measure-XXXXXX")
exec 3> "$scratch/display"
# -noreset: a desktop session does not reset its X server between programs.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null; kill "$game" 2> /dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")" HOME="$scratch" XDG_DATA_HOME="$scratch/data" SDL_AUDIODRIVER=dummy

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
milliseconds() { echo $(( $(date +%s%N) / 1000000 )); }

# A first run prepares the player's folder, as any start after the first finds it.
"$program" ${data:+--data "$data"} & game=$!
sleep 2; kill -TERM "$game"; wait "$game" || true

start=$(milliseconds)
"$program" ${data:+--data "$data"} &
game=$!
# The title's sky at (100, 100) is on screen with the first frame.
shown=$(timeout 20 "$probe" wait-pixel Vorn 100 100 48 28 80)
window=$(xdotool search --name '^Vorn$' | head -n 1)
echo "exec to first frame: $(( shown - start )) ms"

hertz=$(getconf CLK_TCK)
sleep 2
before=$(ticks "$game"); sleep "$seconds"; after=$(ticks "$game")
echo "title: $(( (after - before) * 1000 / hertz / seconds / 10 )).$(( (after - before) * 1000 / hertz / seconds % 10 )) % of a core over $seconds s"
xdotool windowfocus --sync "$window" key Return
sleep 2
before=$(ticks "$game"); sleep "$seconds"; after=$(ticks "$game")
echo "a game left alone: $(( (after - before) * 1000 / hertz / seconds / 10 )).$(( (after - before) * 1000 / hertz / seconds % 10 )) % of a core over $seconds s"
echo "peak resident memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$game/status")"
