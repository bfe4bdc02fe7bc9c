#!/usr/bin/env bash
# The options in a real window under Xvfb on a 3840 x 2160 screen: "o" opens
# them over the title, sharp at factor 3; the window size row makes the
# window 2x, the screen's fit (3.4x here, 1386 x 1944) and 3x again, and
# settings.ini keeps each choice;
# a key chosen there works at once; the full screen row switches, and the
# page is still shown in full screen.
#
#   options-in-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"
settings="$HOME/.config/vorn/settings.ini"
# The file is written a moment after the window has changed.
keeps() {
    eventually grep -qx "$1" "$settings" 2> /dev/null ||
        fail "settings.ini does not keep \"$1\": $(cat "$settings" 2> /dev/null)"
}

start_xvfb 3840x2160
start_game_at_factor_three

# Game pixel (385, 300) lies in the page's panel, beside its rows.
in_window="1155 900"
title=$("$probe" pixel "$window" $in_window)
xdotool windowfocus --sync "$window"
xdotool key o
shows_page() { [ "$("$probe" pixel "$window" $in_window)" != "$title" ]; }
eventually shows_page || fail "o did not show the options"
"$probe" shot "$window" "$scratch/options.ppm" 3 || fail "the options are not made of 3 x 3 blocks"

# The display tab, its first row: the window's size, down from 3x to 2x:
# 1194 x 1674 -> 796 x 1116; then up past 3x to the screen's fit.
xdotool key Next Next Left
sized() { [ "$("$probe" size "$window")" = "$1" ]; }
eventually sized "796 1116" || fail "the window is $("$probe" size "$window"), not 796 1116 at 2x"
keeps "scale = 2"
xdotool key Right Right
eventually sized "1386 1944" || fail "the screen's fit is $("$probe" size "$window"), not 1386 1944"
keeps "scale = auto"
# Back to 3x, where the page's pixels below are.
xdotool key Left
eventually sized "1194 1674" || fail "the window is $("$probe" size "$window"), not 1194 1674 at 3x"
keeps "scale = 3"

# Full screen by the page's next row, and back.
xdotool key Down Return
eventually sized "3840 2160" || fail "the full screen row left the window at $("$probe" size "$window")"
keeps "fullscreen = true"
xdotool key Return
eventually sized "1194 1674" || fail "back from full screen the window is $("$probe" size "$window")"
# The page is drawn again in the window before the next keys go to it.
eventually shows_page || fail "back from full screen the window does not show the options"
sleep 0.5

# The controls tab: Help (the seventeenth row) on "k", which then opens the help.
xdotool key Next
for _ in $(seq 1 16); do xdotool key Down; done
xdotool key Return k
keeps "help = k"
xdotool key o
for _ in $(seq 1 50); do shows_page || break; sleep 0.1; done
shows_page && fail "o did not close the options"
xdotool key k
eventually shows_page || fail "k, chosen for the help, did not show it"

"$probe" close "$window"
wait_for_game_end
echo "options in a real window: sharp, the window's size and full screen kept, a key chosen that works"
