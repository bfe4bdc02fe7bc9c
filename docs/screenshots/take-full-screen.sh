#!/usr/bin/env bash
# Retakes full-screen-1080p.png: the game from the build in full screen on a
# 1920 x 1080 X server of its own (Xvfb), a game started by Return and
# played for a few seconds, the screen saved with ImageMagick's import.
# Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-shot-XXXXXX")
xvfb=
game=
finish() {
    [ -z "$game" ] || kill "$game" 2> /dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset > "$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"

# A player's home of its own; the pointer moved to the screen's corner, off the picture.
HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" SDL_AUDIODRIVER=dummy \
    "$top/build/vorn" --data "$top/build/data" --fullscreen > "$scratch/game.log" 2>&1 &
game=$!
sleep 4
xdotool key Return
sleep 1
xdotool mousemove 1919 1079
sleep 5
import -window root "$here/full-screen-1080p.png"
echo "saved $here/full-screen-1080p.png"
