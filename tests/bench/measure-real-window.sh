#!/usr/bin/env bash
# Measures the real game in a real window under Xvfb, as a player runs it:
# the time from exec to the first frame on screen (the median of a few
# starts), the CPU it takes at the title and in a game left alone (20 s
# each), how often its main thread wakes up meanwhile, and its peak resident
# memory. Not a test: figures for docs/performance.md and for the record.
#
#   measure-real-window.sh PROGRAM PROBE [DATA_DIR]
#
# MEASURE_SCREEN     the screen, WIDTHxHEIGHT (1920x1080; 3840x2160 is a 4K one)
# MEASURE_SDL        a folder holding another SDL 1.2 (tools/compat-sdl.sh's),
#                    put first on the game's LD_LIBRARY_PATH
# MEASURE_SECONDS    seconds of each CPU figure (20)
# MEASURE_STARTS     starts timed for the first frame (5)
# MEASURE_GAME       0 leaves out the game left alone
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
probe=$2
data=${3:-}
seconds=${MEASURE_SECONDS:-20}
screen=${MEASURE_SCREEN:-1920x1080}
starts=${MEASURE_STARTS:-5}
[ -x "$program" ] && [ -x "$probe" ] || { echo "usage: measure-real-window.sh PROGRAM PROBE [DATA_DIR]" >&2; exit 2; }
. "$(dirname "$0")/measure-lib.sh"
trap clean_up EXIT
start_xvfb "$screen"
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" SDL_AUDIODRIVER=dummy
[ -z "${MEASURE_SDL:-}" ] || export LD_LIBRARY_PATH="$MEASURE_SDL${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# A first run prepares the player's folder, as any start after the first finds it.
"$program" ${data:+--data "$data"} & game=$!
sleep 2; stop_game

# The title's sky at (100, 100) of the frame is on screen with the first
# frame, in the colour the game's window shows for it; the window opens
# before that, at the factor the game chose for the screen.
sky=$("$probe" colour 0x30EA)
frame_width=398
# Starts the game and adds its time to the first frame to $times.
times=()
first_frame() {
    local start shown width
    start=$(milliseconds)
    "$program" ${data:+--data "$data"} &
    game=$!
    width=$("$probe" size "$(timeout 20 "$probe" find Vorn)" | cut -d ' ' -f 1)
    local at=$(( 100 * width / frame_width ))
    shown=$(timeout 20 "$probe" wait-pixel Vorn "$at" "$at" $sky)
    times+=($(( shown - start )))
}
for _ in $(seq 2 "$starts"); do first_frame; stop_game; done
first_frame
echo "library: $("$program" --version)"
echo "screen: $screen"
echo "exec to first frame: $(printf '%s\n' "${times[@]}" | median_ms)"
window=$(xdotool search --name '^Vorn$' | head -n 1)
echo "title: $(idle_figures)"
if [ "${MEASURE_GAME:-1}" != 0 ]; then
    xdotool windowfocus --sync "$window" key Return
    echo "a game left alone: $(idle_figures)"
fi
echo "peak resident memory: $(peak_memory)"
