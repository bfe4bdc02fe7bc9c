#!/usr/bin/env bash
# The server killed (SIGKILL) while it verifies a game and while games are
# being sent, then started again on the same store: every game it took is
# there, none is counted twice, and the queue goes on where it stopped.
#
#   killed.sh BUILD_DIR sqlite|postgresql
here=$(cd "$(dirname "$0")" && pwd)
build=$1
store=$2
. "$here/lib.sh"

readonly ClockRate=200
readonly Games=3
readonly Sends=200
readonly SendsBeforeKill=10

make_scratch
if [ "$store" = sqlite ]; then db="sqlite:$scratch/boards.sqlite"; else start_postgres && db=$(create_database boards); fi
serve() { start_server server --db "$db" --clock-rate "$ClockRate" --most-tickets "$Games" --key-rate 100000 \
    --address-rate 100000; }
serve
new_player "$server_url" Survivor "$scratch/key"
"$build/vorn-monkey" --data "$build/data" --seed 13 --server "$server_url" --player-key "$scratch/key" \
    --games "$Games" --game-minutes 1 --unsent --replays "$scratch/games" > "$scratch/monkey.out" 2>&1 ||
    fail "the monkey: $(cat "$scratch/monkey.out")"
games=("$scratch"/games/*.vrnreplay)

verifier_running() { pgrep -P "$server_pid" -x vorn-verify > /dev/null; }

# Killed while its worker plays the first game: the game goes back to the queue.
first=$(send_game "$server_url" "$scratch/key" "${games[0]}")
[ -n "$first" ] || fail "the first game was not taken"
wait_until verifier_running || fail "no verification started"
verifier=$(pgrep -P "$server_pid" -x vorn-verify)
kill_server server KILL
kill -KILL "$verifier" 2> /dev/null || true
[ "$(grep -c "game $first " "$scratch/server.log" || true)" -eq 0 ] || fail "game $first was judged before the kill"
serve
wait_until game_done "$server_url" "$first" || fail "game $first is still queued after the restart"
[ "$(game_status "$server_url" "$first")" = verified ] || fail "game $first: $(curl -s "$server_url/api/v1/games/$first")"

# Killed while games are being sent one after another: every game taken (202)
# is kept, and no more games are kept than were sent.
sender() {
    local i id
    for ((i = 0; i < Sends; ++i)); do
        id=$(send_game "$server_url" "$scratch/key" "$here/../replays/game-over-clear-column-plus-column.vrnreplay")
        if [ -n "$id" ]; then echo "$id" >> "$scratch/taken"; fi
    done
}
: > "$scratch/taken"
sender &
sender_pid=$!
taken_at_least() { [ "$(wc -l < "$scratch/taken")" -ge "$1" ]; }
wait_until taken_at_least "$SendsBeforeKill" || fail "the games were not taken"
kill_server server KILL
wait "$sender_pid"
serve
for id in $(cat "$scratch/taken"); do
    wait_until game_done "$server_url" "$id" || fail "game $id is lost or still queued"
done
kept() {
    if [ "$store" = sqlite ]; then
        sqlite3 "${db#sqlite:}" "SELECT count(*) FROM games"
    else
        psql -qtA -h 127.0.0.1 -p "$postgres_port" -U vorn -d boards -c "SELECT count(*) FROM games"
    fi
}
taken=$(($(wc -l < "$scratch/taken") + 1))
[ "$(kept)" -ge "$taken" ] && [ "$(kept)" -le "$((taken + 1))" ] ||
    fail "$(kept) games kept for $taken taken (one more may have been kept as the answer was lost)"

# The queue goes on: the other games are verified, the first is refused a
# second time, and the board shows the player once.
for replay in "${games[@]:1}"; do
    id=$(send_game "$server_url" "$scratch/key" "$replay")
    wait_until game_done "$server_url" "$id" && [ "$(game_status "$server_url" "$id")" = verified ] ||
        fail "game $id after the restarts: $(curl -s "$server_url/api/v1/games/$id")"
done
again=$(send_game "$server_url" "$scratch/key" "${games[0]}")
wait_until game_done "$server_url" "$again"
curl -s "$server_url/api/v1/games/$again" | grep -q "the ticket was used by another game" || fail "a game counted twice"
[ "$(curl -s "$server_url/api/v1/boards/all" | grep -o '"player":"Survivor"' | wc -l)" -eq 1 ] ||
    fail "the board does not show the player once"
echo "server on $store killed while verifying and while games were sent: every game kept once, the queue went on"
