#!/usr/bin/env bash
# At the title, the pointer over no item takes the highlight off New game;
# Tab opens the best games, Return watches a kept game's replay in a window
# of its own, over this one. The player moves the pointer onto New game
# there and closes that window: SDL's report of the pointer back over this
# one goes to the table, still open (or, on sdl12-compat, carries no
# relative motion and is dropped as a resting pointer's). Escape closes the
# table, and a click on New game, the pointer not moved again, starts a
# game. (The menu used to act on the highlight it had last heard, none.)
#
#   new-game-clicked-after-watching-a-replay.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/sdl-library.sh"

use_sdl_library
make_scratch
use_scratch_home
cd "$scratch"

# One kept game, its replay one of the recorded corpus.
replay=2024-05-01-140210-312.vrnreplay
mkdir -p "$player/replays"
cp "$here/../replays/game-over-clear-column-plus-column.vrnreplay" "$player/replays/$replay"
printf '312 5 2 2024-05-01T12:00:00Z %s\n' "$replay" > "$player/best-games.txt"

start_xvfb 1024x768
# The window at the screen's corner, so game pixels are screen pixels; the
# replay's window, started with the same place, opens right over it.
start_window_game "$build/vorn" --data "$build/data" --window --scale 1
wait_for_start "$game"
# The game itself, under the time limit's process; the replay's window is its child.
playing=$(pgrep -P "$game" -x vorn) || fail "no game under the time limit's process"
check_sdl_library "$playing"
xdotool windowfocus --sync "$window"

until_true() {
    for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Game pixel (70, 490) lies on New game, (200, 500) on the title menu's
# panel, which gives way to the bonus bar when a game starts, and
# (380, 300) beside the table's text.
new_game() { "$probe" pixel "$window" 70 490; }
panel() { "$probe" pixel "$window" 200 500; }
table() { "$probe" pixel "$window" 380 300; }
highlighted=$(new_game)
title_panel=$(panel)
title_table=$(table)

# Two moves over no item: sdl12-compat's first report of a pointer coming
# over the window carries no relative motion and is not a move.
xdotool mousemove 200 300
sleep 0.2
xdotool mousemove 210 300
until_true eval '[ "$(new_game)" != "$highlighted" ]' || fail "the pointer over no item left New game highlighted"

xdotool key Tab
until_true eval '[ "$(table)" != "$title_table" ]' || fail "Tab did not show the best games"
xdotool key Return
watcher_title="^Vorn - replay of $replay\$"
until_true eval '[ -n "$(xdotool search --name "$watcher_title")" ]' || fail "Return did not open the replay's window"
watcher=$(xdotool search --name "$watcher_title" | sed -n 1p)
[ "$("$probe" place "$watcher")" = "0 0" ] || fail "the replay's window is not over the game's"
xdotool mousemove 70 490
sleep 0.5
"$probe" close "$watcher"
until_true eval '[ -z "$(xdotool search --name "$watcher_title")" ]' || fail "the replay's window did not close"
# The table answers keys again once the viewer's process has ended.
viewer_gone() { [ -z "$(pgrep -P "$playing")" ]; }
until_true viewer_gone || fail "the replay's process did not end"

# The keyboard back to this window, as a window manager gives it back.
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key Escape
until_true eval '[ "$(table)" = "$title_table" ]' || fail "Escape did not close the table"
xdotool click 1
until_true eval '[ "$(panel)" != "$title_panel" ]' ||
    fail "a click on New game after the replay did not start a game (${sdl_library})"

"$probe" close "$window"
wait_for_game_end
echo "New game clicked after watching a replay (${sdl_library}): a game started"
