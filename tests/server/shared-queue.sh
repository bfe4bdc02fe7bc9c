#!/usr/bin/env bash
# Two servers on one PostgreSQL share its queue: games sent to either are
# each verified once, by one worker of one server, and both servers work.
#
#   shared-queue.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
build=$1
. "$here/lib.sh"

# Fast enough that no game is younger than its ticket, slow enough that no
# ticket expires while the monkey plays the others.
readonly ClockRate=200
readonly Games=8

make_scratch
start_postgres
url=$(create_database boards)
start_server first --db "$url" --clock-rate "$ClockRate" --most-tickets "$Games"
start_server second --db "$url" --clock-rate "$ClockRate" --most-tickets "$Games"
new_player "$first_url" Sharer "$scratch/key"
"$build/vorn-monkey" --data "$build/data" --seed 11 --server "$first_url" --player-key "$scratch/key" \
    --games "$Games" --game-minutes 1 --unsent --replays "$scratch/games" > "$scratch/monkey.out" 2>&1 ||
    fail "the monkey: $(cat "$scratch/monkey.out")"

ids=()
for replay in "$scratch"/games/*.vrnreplay; do
    id=$(send_game "$first_url" "$scratch/key" "$replay")
    [ -n "$id" ] || fail "$replay not taken"
    ids+=("$id")
done
[ "${#ids[@]}" -eq "$Games" ] || fail "${#ids[@]} games sent, not $Games"
for id in "${ids[@]}"; do
    wait_until game_done "$first_url" "$id" || fail "game $id is still queued"
    [ "$(game_status "$second_url" "$id")" = verified ] || fail "game $id: $(curl -s "$second_url/api/v1/games/$id")"
    count=$(cat "$scratch/first.log" "$scratch/second.log" | grep -c "game $id verified" || true)
    [ "$count" -eq 1 ] || fail "game $id verified $count times"
done
for name in first second; do
    grep -q "verified, total" "$scratch/$name.log" || fail "the $name server verified no game"
done
echo "two servers on one PostgreSQL: $Games games, each verified once, by both servers"
