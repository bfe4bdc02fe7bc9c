#!/usr/bin/env bash
# The game from the build tree in a real window under Xvfb on a 3840 x 2160
# screen: at --scale 3, the largest whole factor that fits, the window is
# 1194 by 1674, every game pixel is a
# 3 x 3 block and the window shrunk by 3 is the frame a window of factor 1
# shows; F11 turns it into a full screen with the frame centred on black, and
# F11 again gives the window back where it was, as often as it is pressed. The last switch is kept for
# the next run; --window wins over it for one run. With "openbox" a window
# manager runs too, as on a desktop; without, nothing but the game and SDL
# place the windows.
#
#   real-window-enlarged.sh BUILD_DIR PROBE [openbox]
set -euo pipefail
build=$1
probe=$2
manager=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"

start_xvfb 3840x2160
# The window where SDL and the window manager put it, and back there after
# full screen.
window_place=
[ "$manager" != openbox ] || start_window_manager

title_sky=$(shown_colours 0x30EA)
# The frame's bottom right pixel.
frame_corner=$(shown_colours 0x6972)
black="0 0 0"

# Starts the game with these options and waits for its window.
start_game() {
    start_window_game "$build/vorn" --data "$build/data" "$@"
    wait_for_start "$game"
}

close_game() {
    "$probe" close "$window"
    wait_for_game_end
}

# Polls for up to 5 s until the command succeeds.
eventually() {
    for _ in $(seq 1 50); do "$@" && return 0; sleep 0.1; done
    "$@"
}

# Factor 1: the frame itself.
start_game --scale 1
[ "$("$probe" size "$window")" = "398 558" ] || fail "--scale 1 gives $("$probe" size "$window")"
"$probe" shot "$window" "$scratch/frame.ppm" 1 $title_disc || fail "no picture of the frame"
close_game

# Factor 3, the largest whole factor on this screen.
start_game --scale 3
[ "$("$probe" size "$window")" = "1194 1674" ] || fail "the window is $("$probe" size "$window"), not 1194 1674"
"$probe" shot "$window" "$scratch/enlarged.ppm" 3 $title_disc || fail "the window is not made of 3 x 3 blocks"
cmp -s "$scratch/frame.ppm" "$scratch/enlarged.ppm" || fail "the window shrunk by 3 is not the frame"
[ "$("$probe" pixel "$window" 300 300 302 302)" = "$title_sky
$title_sky" ] || fail "the title's sky is not at (300, 300)"

# Full screen at a whole factor: the largest that fits 3840 x 2160 is 3, the frame from (1323, 243)
# to (2516, 1916), black from corner to corner around it.
on_screen() { [ "$("$probe" pixel root "$1" "$2")" = "$3" ]; }
in_full_screen() {
    on_screen 1623 543 "$title_sky" && on_screen 0 0 "$black" && on_screen 1322 1000 "$black" &&
        on_screen 3839 2159 "$black" && on_screen 2516 1916 "$frame_corner" && on_screen 2517 1916 "$black"
}
windowed_place=$("$probe" place "$window")
xdotool windowfocus --sync "$window"
xdotool key F11
eventually in_full_screen || fail "full screen does not show the title centred on black: centre $("$probe" pixel root 1623 543), corner $("$probe" pixel root 0 0), right of the frame $("$probe" pixel root 3839 2159)"

# F11 again: back to the window of factor 3, where it was.
xdotool key F11
windowed() {
    [ "$("$probe" size "$window")" = "1194 1674" ] && [ "$("$probe" pixel "$window" 300 300)" = "$title_sky" ] &&
        [ "$("$probe" place "$window")" = "$windowed_place" ]
}
eventually windowed || fail "back from full screen the window is $("$probe" size "$window") at $("$probe" place "$window") (was at $windowed_place) showing $("$probe" pixel "$window" 300 300)"
# A third F11 is heard as the first was: the switch back lost no release.
xdotool key F11
eventually in_full_screen || fail "a third F11 did not switch to full screen again"
xdotool key F11
eventually windowed || fail "a fourth F11 did not give the window back"
close_game
[ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"

# The player's switch is kept: the next run starts in full screen, unless the
# command line says otherwise for that run, which is not written back.
settings="$HOME/.config/vorn/settings.ini"
grep -qx 'fullscreen = false' "$settings" || fail "F11 twice did not keep fullscreen = false in $settings"
start_game --scale 3
xdotool windowfocus --sync "$window"
xdotool key F11
eventually in_full_screen || fail "F11 did not switch to full screen"
close_game
grep -qx 'fullscreen = true' "$settings" || fail "F11 did not keep fullscreen = true in $settings"
start_game --scale 3
eventually in_full_screen || fail "a run after full screen does not start in full screen"
close_game
start_game --window --scale 3
[ "$("$probe" size "$window")" = "1194 1674" ] || fail "--window gives $("$probe" size "$window")"
close_game
grep -qx 'fullscreen = true' "$settings" || fail "--window was written to $settings"
echo "enlarged window${manager:+ under $manager}: factor 3, sharp blocks equal to the frame; full screen centred on black and back where it was, kept for the next run"
