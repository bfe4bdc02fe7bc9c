#!/usr/bin/env bash
# The game in a real window under Xvfb against a real board server on the
# loopback: the today key asks the name once, the key is kept in player.key
# readable by the player alone, and today's game is dealt on the server's
# ticket; started again, the game knows the player, asks nothing, and takes
# no other ticket for its next game than the one it kept.
#
#   online-in-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

# What a test waits for is looked at this often, this many times at most.
readonly LookEvery=0.1
readonly MostLooks=200

make_scratch
use_scratch_home
cd "$scratch"

server=
# The game and its display, then the server, each by its process.
stop_all() {
    [ -z "$server" ] || kill "$server" 2> /dev/null || true
    stop_window_tests
}

# A vorn-server of its own on a free port of 127.0.0.1, its database in the
# scratch folder; sets server (its process) and server_url.
start_board_server() {
    "$build/vorn-server" --listen 127.0.0.1:0 --data "$build/data" --db "sqlite:$scratch/boards.sqlite" \
        > "$scratch/server.out" 2> "$scratch/server.log" &
    server=$!
    for _ in $(seq 1 "$MostLooks"); do grep -q "listening on" "$scratch/server.out" && break; sleep "$LookEvery"; done
    server_url=$(sed -n 's/.*listening on \(http[^ ]*\) .*/\1/p' "$scratch/server.out")
    [ -n "$server_url" ] || fail "the board server did not start: $(cat "$scratch/server.log")"
}

# Waits until the server's log has COUNT lines naming REQUEST.
wait_for_requests() {
    local request=$1 count=$2
    for _ in $(seq 1 "$MostLooks"); do
        [ "$(grep -c "$request" "$scratch/server.log")" -ge "$count" ] && return 0
        sleep "$LookEvery"
    done
    fail "the server heard $(grep -c "$request" "$scratch/server.log") of $count \"$request\""
}

start_board_server
mkdir -p "$HOME/.config/vorn"
printf 'server = %s\n' "$server_url" > "$HOME/.config/vorn/settings.ini"

start_xvfb 1280x1024
trap stop_all EXIT
play_in_window() {
    start_window_game "$build/vorn" --data "$build/data" --window --scale 1
    wait_for_start "$game"
    xdotool windowfocus --sync "$window"
}

play_in_window
# The all-time board's ticket, taken in the background before any game, needs a player first.
xdotool key b
sleep 0.5
xdotool type --delay 80 "win 7"
xdotool key Return
wait_for_requests "POST /api/v1/players 201" 1
wait_for_requests "POST /api/v1/tickets 201" 2
key_file="$player/player.key"
[ -f "$key_file" ] || fail "no player.key in the player's folder"
[ "$(stat -c %a "$key_file")" = 600 ] || fail "player.key has mode $(stat -c %a "$key_file"), not 600"
key=$(head -n 1 "$key_file")
"$probe" close "$window"
wait_for_game_end

# The same player: no name asked, and the ticket taken for the next game kept
# from the first run (no new one); today's game dealt on the day's ticket.
play_in_window
sleep 1
[ "$(grep -c "POST /api/v1/tickets" "$scratch/server.log")" = 2 ] || fail "a start took another ticket"
[ "$(stat -c %a "$player/next-ticket.txt")" = 600 ] || fail "next-ticket.txt is not the player's alone"
xdotool key b
wait_for_requests "POST /api/v1/tickets 201" 3
"$probe" close "$window"
wait_for_game_end
[ "$(grep -c "POST /api/v1/players" "$scratch/server.log")" = 1 ] || fail "the name was asked again"
for out in game.out game.err server.out server.log; do
    ! grep -qF "$key" "$scratch/$out" || fail "the player's key is printed in $out"
done
echo "in a real window: the name asked once, player.key kept at 0600, today's game on the server's ticket"
