#!/usr/bin/env bash
# The score overlays in a real window under Xvfb on a 3840 x 2160 screen, at
# factor 3: Tab at the title shows the best games, each game pixel a sharp
# 3 x 3 block; Return on a kept game opens its replay in a second window of
# the same program, and closing that window gives the table back; Tab held in
# a game shows the numbers, and letting it go hides them.
#
#   scores-in-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"

# One kept game, its replay one of the recorded corpus.
replay=2024-05-01-140210-312.vrnreplay
mkdir -p "$player/replays"
cp "$here/../replays/game-over-clear-column-plus-column.vrnreplay" "$player/replays/$replay"
printf '312 5 2 2024-05-01T12:00:00Z %s\n' "$replay" > "$player/best-games.txt"

start_xvfb 3840x2160

# Game pixel (380, 300) lies in the table's panel beside its text, (300, 270)
# in the numbers' panel: at factor 3, (1140, 900) and (900, 810).
table_point="1140 900"
numbers_point="900 810"

start_game_at_factor_three
title=$("$probe" pixel "$window" $table_point)

until_true() {
    for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done
    return 1
}

xdotool windowfocus --sync "$window"
xdotool key Tab
shows_table() { [ "$("$probe" pixel "$window" $table_point)" != "$title" ]; }
until_true shows_table || fail "Tab did not show the best games: $("$probe" pixel "$window" $table_point)"
"$probe" shot "$window" "$scratch/table.ppm" 3 $title_disc || fail "the table is not made of 3 x 3 blocks"

# Return watches the kept game in a second window of the same program.
xdotool key Return
# The viewer's window is titled after the file it plays.
watcher_title="^Vorn - replay of $replay\$"
two_windows() { [ -n "$(xdotool search --name "$watcher_title")" ]; }
until_true two_windows || fail "Return did not open the replay's window"
watcher=$(xdotool search --name "$watcher_title" | sed -n 1p)
"$probe" close "$watcher"
one_window() { [ -z "$(xdotool search --name "$watcher_title")" ]; }
until_true one_window || fail "the replay's window did not close"
# The table waits for the viewer's process to end (under the sanitizers its
# exit takes a while after the window has gone) before it answers keys again.
player_game=$(pgrep -P "$game" -x vorn || true)
viewer_gone() { [ -z "$player_game" ] || [ -z "$(pgrep -P "$player_game")" ]; }
until_true viewer_gone || fail "the replay's process did not end"
kill -0 "$game" || fail "the game ended with the replay's window"
shows_table || fail "the table is gone after the replay"

# Escape closes the table; a game, and Tab held in it.
xdotool windowfocus --sync "$window"
xdotool key Escape
until_true eval '! shows_table' || fail "Escape did not close the table"
xdotool key Return
sleep 1
plain=$("$probe" pixel "$window" $numbers_point)
xdotool keydown Tab
shows_numbers() { [ "$("$probe" pixel "$window" $numbers_point)" != "$plain" ]; }
until_true shows_numbers || fail "Tab held did not show the numbers"
"$probe" shot "$window" "$scratch/numbers.ppm" 3 || fail "the numbers are not made of 3 x 3 blocks"
xdotool keyup Tab
until_true eval '! shows_numbers' || fail "letting Tab go did not hide the numbers"

"$probe" close "$window"
timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
wait "$game" || fail "the game ended with an error"
echo "scores in a real window: table and numbers sharp at factor 3, a replay watched in its own window"
