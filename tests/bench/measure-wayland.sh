#!/usr/bin/env bash
# Measures the real game as a Wayland client, as measure-real-window.sh does
# under X: the CPU and wake-ups at the title and in a game left alone, and
# peak memory (not the first frame: weston places the window where it likes,
# where the probe cannot wait for a pixel). Only
# sdl12-compat has a Wayland driver (SDL 2's). Not a test: figures for the
# docs/performance.md and for the record.
#
#   measure-wayland.sh PROGRAM SDL12_COMPAT_DIR [DATA_DIR]
#
# The compositor is weston, shown in a window of Xvfb (its X11 backend): its
# headless backend offers no keyboard (no seat), and SDL 2.26 falls over
# without one. xdotool types into weston's window; the game itself has no X
# connection. MEASURE_SCREEN, MEASURE_SECONDS and MEASURE_GAME as for
# measure-real-window.sh.
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
compat=${2:-}
data=${3:-}
seconds=${MEASURE_SECONDS:-20}
screen=${MEASURE_SCREEN:-1920x1080}
[ -x "$program" ] && [ -d "$compat" ] || { echo "usage: measure-wayland.sh PROGRAM SDL12_COMPAT_DIR [DATA_DIR]" >&2; exit 2; }
. "$(dirname "$0")/measure-lib.sh"
weston_pid=""
# The game goes before weston, weston before Xvfb.
trap '[ -z "$game" ] || stop_game; [ -z "$weston_pid" ] || kill "$weston_pid" 2> /dev/null; clean_up' EXIT
start_xvfb "$screen"
mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 \
    --width="${screen%x*}" --height="${screen#*x}" --socket=vorn-measure > "$scratch/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do [ -S "$scratch/runtime/vorn-measure" ] && break; sleep 0.1; done
# Weston names its window in UTF-8 only; its class is plain.
compositor=""
for _ in $(seq 1 100); do
    compositor=$(xdotool search --class "Weston Compositor" 2> /dev/null | head -n 1) && [ -n "$compositor" ] && break
    sleep 0.1
done

# The game sees Wayland only; run in the background, its pid is the game's.
wayland_game() {
    exec env -u DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY=vorn-measure SDL_VIDEODRIVER=wayland \
        HOME="$scratch" XDG_DATA_HOME="$scratch/data" SDL_AUDIODRIVER=dummy \
        LD_LIBRARY_PATH="$compat${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$program" ${data:+--data "$data"} "$@"
}

# A first run prepares the player's folder, as any start after the first finds it.
wayland_game & game=$!
sleep 2; stop_game

wayland_game & game=$!
sleep 3
echo "library: $(wayland_game --version), Wayland (weston)"
echo "screen: $screen"
echo "title: $(idle_figures)"
if [ "${MEASURE_GAME:-1}" != 0 ]; then
    # Weston gives the keyboard to the window it just showed.
    xdotool windowfocus "$compositor" 2> /dev/null; xdotool key Return
    echo "a game left alone: $(idle_figures)"
fi
echo "peak resident memory: $(peak_memory)"
