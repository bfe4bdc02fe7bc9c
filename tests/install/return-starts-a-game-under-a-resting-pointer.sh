#!/usr/bin/env bash
# The window opens under a pointer that rests over no item of the title menu,
# and SDL reports where the pointer rests; the player presses Return: a game
# starts. (sdl12-compat's report, and the classic library's first one, used
# to take the highlight off New game, and Return did nothing.)
#
#   return-starts-a-game-under-a-resting-pointer.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/sdl-library.sh"

use_sdl_library
make_scratch
use_scratch_home
start_xvfb 1024x768

# The window placed under the pointer where it rests (Xvfb moves it only once
# a program has connected), which is then over no item: at (200, 300).
eval "$(xdotool getmouselocation --shell)"
rest_x=$X
rest_y=$Y
SDL_VIDEO_WINDOW_POS=$((rest_x - 200)),$((rest_y - 300)) SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" &
game=$!
trap 'kill -KILL "$game" 2> /dev/null || true; kill "$xvfb" 2> /dev/null || true; rm -rf "$scratch"' EXIT
window=$(timeout 20 xdotool search --sync --name '^Vorn$' | head -n 1)
[ -n "$window" ] || fail "no window titled Vorn"
wait_for_start "$game"
check_sdl_library "$game"
# The X server tells the window where the pointer rests: SDL passes it on.
xdotool mousemove "$rest_x" "$rest_y"
xdotool windowfocus --sync "$window"
sleep 0.5

# The title menu's panel gives way to the bonus bar when a game starts.
panel() { "$probe" pixel "$window" 200 500; }
title=$(panel)
xdotool key Return
for _ in $(seq 1 50); do [ "$(panel)" != "$title" ] && break; sleep 0.1; done
[ "$(panel)" != "$title" ] || fail "Return at the title did not start a game"

"$probe" close "$window"
timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
code=0
wait "$game" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after closing the window, expected 0"
echo "Return under a resting pointer (${sdl_library}): a game started"
