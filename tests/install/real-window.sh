#!/usr/bin/env bash
# Starts the installed game in a real window under Xvfb and plays it as a
# player would: the window titled "Vorn", 398 by 558 at factor 1, shows the title screen
# with the offer of the lessons to a new player;
# Return starts a game; the window manager's close button (WM_DELETE_WINDOW)
# ends the program with exit code 0 and no unpacked file left behind.
#
#   real-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
program="$root/usr/games/vorn"
use_scratch_home

start_xvfb 1024x768

start_window_game "$program" --scale 1
[ "$("$probe" size "$window")" = "398 558" ] || fail "the window is $("$probe" size "$window"), not 398 558"
wait_for_start "$game"

# (100, 100) is the title picture's sky; (206, 318) lies on the sun that
# becomes a disc after 8 s; (30, 260) is under the offer of First steps, a
# shaded panel over the title for a player who has finished no game yet, as
# here; (200, 500) is the title menu's panel. Their 5-6-5 pixels as the
# game shows them.
pixels() { "$probe" pixel "$window" 100 100 206 318 30 260 200 500 | tr '\n' ' '; }
title=$(shown_colours 0x30EA 0xE293 0x0843 0x5A27 | tr '\n' ' ')
[ "$(pixels)" = "$title" ] || fail "the title screen shows $(pixels), expected $title"

xdotool windowfocus --sync "$window"
xdotool key Return
# In play the panel's place shows the empty bonus bar.
bonus_bar=$(shown_colours 0x1083)
playing() { [ "$("$probe" pixel "$window" 200 500)" = "$bonus_bar" ]; }
for _ in $(seq 1 50); do playing && break; sleep 0.1; done
playing || fail "Return did not start a game: $(pixels)"

"$probe" close "$window"
wait_for_game_end
[ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"
echo "real window: title, a game started with Return, closed cleanly"
