#!/usr/bin/env bash
# Starts the installed game in a real window under Xvfb and plays it as a
# player would: the window titled "Vorn", 398 by 558, shows the title screen;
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

SDL_AUDIODRIVER=dummy "$program" &
game=$!
window=$(timeout 20 xdotool search --sync --name '^Vorn$' | head -n 1)
[ -n "$window" ] || fail "no window titled Vorn"
[ "$("$probe" size "$window")" = "398 558" ] || fail "the window is $("$probe" size "$window"), not 398 558"
wait_for_start "$game"

# Colours as the display shows them: the game's 5-6-5 pixels widened by
# shifting. (100, 100) is the title picture's sky; (246, 282) lies on the disc
# that appears after 8 s; (200, 500) is the title menu's panel.
pixels() { "$probe" pixel "$window" 100 100 246 282 200 500 | tr '\n' ' '; }
title="48 28 80 248 108 120 88 68 56 "
[ "$(pixels)" = "$title" ] || fail "the title screen shows $(pixels), expected $title"

xdotool windowfocus --sync "$window"
xdotool key Return
# In play the panel's place shows the empty bonus bar.
playing() { [ "$("$probe" pixel "$window" 200 500)" = "16 16 24" ]; }
for _ in $(seq 1 50); do playing && break; sleep 0.1; done
playing || fail "Return did not start a game: $(pixels)"

"$probe" close "$window"
code=0
timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
wait "$game" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after closing the window, expected 0"
[ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"
echo "real window: title, a game started with Return, closed cleanly"
