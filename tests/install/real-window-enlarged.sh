#!/usr/bin/env bash
# The game from the build tree in a real window under Xvfb on a 3840 x 2160
# screen: the window takes factor 3 (1194 by 1674), every game pixel is a
# 3 x 3 block and the window shrunk by 3 is the frame a window of factor 1
# shows; F11 turns it into a full screen with the frame centred on black, and
# F11 again gives the window back. The last switch is kept for the next run;
# --window wins over it for one run.
#
#   real-window-enlarged.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"

start_xvfb 3840x2160

# The title's disc (rings around (206, 282), radius 80) flickers after 8 s;
# the frames are compared without its square.
disc="126 202 161 161"
title_sky="48 28 80"

# Starts the game with these options and waits for its window.
start_game() {
    SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" "$@" &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Vorn$' | sed -n 1p)
    [ -n "$window" ] || fail "no window titled Vorn"
    wait_for_start "$game"
}

close_game() {
    "$probe" close "$window"
    timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
    wait "$game" || fail "the game ended with an error"
}

# Factor 1: the frame itself.
start_game --scale 1
[ "$("$probe" size "$window")" = "398 558" ] || fail "--scale 1 gives $("$probe" size "$window")"
"$probe" shot "$window" "$scratch/frame.ppm" 1 $disc || fail "no picture of the frame"
close_game

# Auto on this screen: factor 3.
start_game
[ "$("$probe" size "$window")" = "1194 1674" ] || fail "the window is $("$probe" size "$window"), not 1194 1674"
"$probe" shot "$window" "$scratch/enlarged.ppm" 3 $disc || fail "the window is not made of 3 x 3 blocks"
cmp -s "$scratch/frame.ppm" "$scratch/enlarged.ppm" || fail "the window shrunk by 3 is not the frame"
[ "$("$probe" pixel "$window" 300 300 302 302)" = "$title_sky
$title_sky" ] || fail "the title's sky is not at (300, 300)"

# Full screen: the factor that fits 3840 x 2160 is 3, the frame at (1323, 243).
xdotool windowfocus --sync "$window"
xdotool key F11
on_screen() { [ "$("$probe" pixel root "$1" "$2")" = "$3" ]; }
for _ in $(seq 1 50); do on_screen 1623 543 "$title_sky" && break; sleep 0.1; done
on_screen 1623 543 "$title_sky" || fail "full screen does not show the title at the centre: $("$probe" pixel root 1623 543)"
on_screen 0 0 "0 0 0" || fail "full screen's corner is not black"
on_screen 1322 1000 "0 0 0" || fail "full screen's border left of the frame is not black"
on_screen 3839 2159 "0 0 0" || fail "full screen's far corner is not black"
# A window of the screen's size besides the root (depth 0) one.
root=$(xdotool search --maxdepth 0 --name '')
covering=0
for w in $(xdotool search --onlyvisible --maxdepth 1 --name ''); do
    [ "$w" != "$root" ] && [ "$("$probe" size "$w")" = "3840 2160" ] && covering=1
done
[ "$covering" -eq 1 ] || fail "no window covers the screen in full screen"

# F11 again: back to the window of factor 3.
xdotool key F11
windowed() { [ "$("$probe" size "$window")" = "1194 1674" ] && [ "$("$probe" pixel "$window" 300 300)" = "$title_sky" ]; }
for _ in $(seq 1 50); do windowed && break; sleep 0.1; done
windowed || fail "back from full screen the window is $("$probe" size "$window") showing $("$probe" pixel "$window" 300 300)"
close_game
[ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"

# The player's switch is kept: the next run starts in full screen, unless the
# command line says otherwise for that run, which is not written back.
settings="$HOME/.config/vorn/settings.ini"
grep -qx 'fullscreen = false' "$settings" || fail "F11 twice did not keep fullscreen = false in $settings"
start_game
xdotool windowfocus --sync "$window"
xdotool key F11
for _ in $(seq 1 50); do on_screen 1623 543 "$title_sky" && break; sleep 0.1; done
close_game
grep -qx 'fullscreen = true' "$settings" || fail "F11 did not keep fullscreen = true in $settings"
start_game
for _ in $(seq 1 50); do on_screen 1623 543 "$title_sky" && break; sleep 0.1; done
on_screen 1623 543 "$title_sky" || fail "a run after full screen does not start in full screen"
close_game
start_game --window
[ "$("$probe" size "$window")" = "1194 1674" ] || fail "--window gives $("$probe" size "$window")"
close_game
grep -qx 'fullscreen = true' "$settings" || fail "--window was written to $settings"
echo "enlarged window: factor 3, sharp blocks equal to the frame; full screen centred on black and back, kept for the next run"
