#!/usr/bin/env bash
# The X server dies under a game in play: the game ends at once with exit
# code 1, none of the 28 unpacked pictures left in the player's folder and
# the game played so far kept as a replay that plays to its end; no wait on
# the dead connection, no spin.
#
#   display-lost-leaves-nothing.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/sdl-library.sh"

# A hang shows as this long a wait; a game that leaves takes well under a second.
readonly MostSecondsToLeave=10

use_sdl_library
make_scratch
use_scratch_home
start_xvfb 1024x768

SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" 2> "$scratch/errors" &
game=$!
trap 'kill -KILL "$game" 2> /dev/null || true; rm -rf "$scratch"' EXIT
window=$(timeout 20 xdotool search --sync --name '^Vorn$' | head -n 1)
[ -n "$window" ] || fail "no window titled Vorn"
wait_for_start "$game"
check_sdl_library "$game"
# Right then Left highlight New game whatever the pointer did; Return starts it.
xdotool windowfocus --sync "$window" key Right key Left key Return
sleep 1

{ kill -KILL "$xvfb" && wait "$xvfb"; } 2> /dev/null || true
timeout "$MostSecondsToLeave" tail --pid="$game" -f /dev/null ||
    fail "the game was still running $MostSecondsToLeave s after its display died"
code=0
wait "$game" || code=$?
[ "$code" -eq 1 ] || fail "exit code $code after the display died, expected 1"
[ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"
grep -q "connection to the display was lost" "$scratch/errors" || fail "no word of the lost display: $(cat "$scratch/errors")"
kept=$(find "$player/replays" -name '*.vrnreplay')
[ "$(echo "$kept" | wc -l)" -eq 1 ] && [ -n "$kept" ] || fail "expected one replay of the game in play, found: $kept"
"$build/vorn-scenario" --data "$build/data" --check-replay "$kept" > /dev/null || fail "the kept game does not replay"
echo "display lost (${sdl_library}): exit 1, nothing left behind, the game kept"
