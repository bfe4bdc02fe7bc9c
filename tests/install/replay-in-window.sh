#!/usr/bin/env bash
# A game played in a real window under Xvfb by input, recorded as every game
# is, then watched with --replay: the window plays it back to the recorded
# end, every frame's check matching, with the same final score and frames as
# the headless checker finds; watching leaves the player's files as they were,
# and the viewer answers the keys the player chose.
#
#   replay-in-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
start_xvfb 1024x768

# Opens the window titled $window_title with the given options.
open_window() {
    start_window_game "$build/vorn" --data "$build/data" --scale 1 "$@"
    xdotool windowfocus --sync "$window"
}

# A short game: calls for balls, focus and column moves, a release, tile
# drags with the mouse, the menu opened and closed.
window_title=Vorn
open_window
wait_for_start "$game"
xdotool key Return
sleep 1
for step in 1 2 3; do
    xdotool key q
    xdotool mousemove --window "$window" $((120 + 60 * step)) 200 mousedown 1
    xdotool mousemove --window "$window" $((120 + 60 * step)) 260 mouseup 1
    sleep 0.7
done
xdotool key r key Left key Left key Return
sleep 1.5
xdotool keyup Return key Escape
sleep 0.5
xdotool key Escape key r key r key F1 key q
sleep 2
"$probe" close "$window"
wait_for_game_end 60
kept=$(find "$player/replays" -name '*.vrnreplay')
[ "$(echo "$kept" | wc -l)" -eq 1 ] && [ -n "$kept" ] || fail "expected one replay, found: $kept"

headless=$("$build/vorn-scenario" --data "$build/data" --check-replay "$kept") ||
    fail "the headless checker did not replay the game: $headless"
checksums "$player" > "$scratch/before"

# Watched four times as fast, the window titled after the file; at its end
# the window holds the last frame until Escape. The viewer's labels stand
# at the top left: game pixel (20, 4) is on their frame's top edge, in neon.
window_title="Vorn - replay of $(basename "$kept")"
open_window --replay "$kept"
xdotool key Right
labelled=0
label_colour=$("$probe" colour 0xB31F)
for _ in $(seq 1 50); do
    [ "$("$probe" pixel "$window" 20 4)" = "$label_colour" ] && { labelled=1; break; }
    sleep 0.1
done
[ "$labelled" -eq 1 ] || fail "the replay's labels are not shown: $("$probe" pixel "$window" 20 4)"
for _ in $(seq 1 600); do grep -q "replay ended" "$scratch/game.out" && break; sleep 0.1; done
watched=$(cat "$scratch/game.out")
xdotool key Escape
wait_for_game_end 60
[ "$watched" = "vorn: ${headless#"$kept: "}" ] ||
    fail "the window's replay says \"$watched\", the headless one \"$headless\""
case "$watched" in
    *"replay ended as recorded"*) ;;
    *) fail "the replay did not end as recorded: $watched" ;;
esac
checksums "$player" > "$scratch/after"
diff -u "$scratch/before" "$scratch/after" || fail "watching changed the player's files"

# The viewer answers the player's keys: with the menu's command on
# Backspace, Escape no longer ends the viewing and Backspace does.
mkdir -p "$HOME/.config/vorn"
printf '[keys]\nmenu = backspace\n' > "$HOME/.config/vorn/settings.ini"
open_window --replay "$kept"
xdotool key Escape
sleep 1
kill -0 "$game" 2>/dev/null || fail "Escape ended a viewing whose menu key is Backspace"
xdotool key BackSpace
wait_for_game_end 60
echo "replay in a real window: $watched"
