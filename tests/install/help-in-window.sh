#!/usr/bin/env bash
# The help in a real window under Xvfb on a 3840 x 2160 screen: "h" shows it
# over the title in the window of factor 3, each of its game pixels a sharp
# 3 x 3 block, it stays through a switch to full screen, and "h" again gives
# the title back there.
#
#   help-in-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"

start_xvfb 3840x2160

# Game pixel (385, 300) lies in the help's panel, beside its text: in the
# window of factor 3 at (1155, 900), in full screen (frame at (1323, 243))
# at (2478, 1143).
in_window="1155 900"
on_screen="2478 1143"

start_game_at_factor_three
title=$("$probe" pixel "$window" $in_window)

xdotool windowfocus --sync "$window"
xdotool key h
shows_help() { [ "$("$probe" pixel "$window" $in_window)" != "$title" ]; }
for _ in $(seq 1 50); do shows_help && break; sleep 0.1; done
shows_help || fail "h did not show the help: $("$probe" pixel "$window" $in_window)"
"$probe" shot "$window" "$scratch/help.ppm" 3 $title_disc || fail "the help is not made of 3 x 3 blocks"

help=$("$probe" pixel "$window" $in_window)

xdotool key F11
full_help() { [ "$("$probe" pixel root $on_screen)" = "$help" ]; }
for _ in $(seq 1 50); do full_help && break; sleep 0.1; done
full_help || fail "full screen does not show the help: $("$probe" pixel root $on_screen)"
xdotool key h
full_title() { [ "$("$probe" pixel root $on_screen)" = "$title" ]; }
for _ in $(seq 1 50); do full_title && break; sleep 0.1; done
full_title || fail "h did not close the help in full screen: $("$probe" pixel root $on_screen)"

"$probe" close "$window"
timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
wait "$game" || fail "the game ended with an error"
echo "help in a real window: sharp at factor 3, kept through full screen, closed with h"
