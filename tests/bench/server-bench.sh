#!/usr/bin/env bash
# Figures of the board server, not a test: how fast a core verifies games
# (minutes of play verified per minute of CPU, the verifier run on games the
# guided monkey played on the server's tickets), and a board read's median
# and 99th percentile with 100,000 games stored and 200 readers at once on
# the loopback (wrk, 4 threads, 200 connections), on SQLite and on
# PostgreSQL 15 (a scratch cluster). Everything on 127.0.0.1, stopped by its
# PID when the script ends.
#
#   tests/bench/server-bench.sh BUILD_DIR [SECONDS]
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-15}
. "$here/../server/lib.sh"

readonly Games=100000
readonly Readers=200
readonly VerifiedGames=6
readonly GameMinutes=4
command -v wrk > /dev/null || fail "wrk is not installed (apt-get install wrk)"

make_scratch

if [ -z "${VORN_BENCH_READS_ONLY:-}" ]; then
# Verification: CPU time of vorn-verify against the game time it plays.
start_server tickets --db "sqlite:$scratch/tickets.sqlite" --clock-rate 1000 --most-tickets "$VerifiedGames"
new_player "$tickets_url" Bencher "$scratch/key"
"$build/vorn-monkey" --data "$build/data" --seed 21 --server "$tickets_url" --player-key "$scratch/key" \
    --games "$VerifiedGames" --game-minutes "$GameMinutes" --unsent --replays "$scratch/games" > /dev/null
cpu=0
played=0
while IFS='|' read -r id seed issued; do
    replay=""
    for file in "$scratch"/games/*.vrnreplay; do
        gzip -dc "$file" > "$scratch/unpacked"
        if grep -aqF "$id" "$scratch/unpacked"; then replay=$file; fi
    done
    [ -n "$replay" ] || continue
    verdict=$( { /usr/bin/time -f '%U %S' "$build/vorn-verify" --data "$build/data" --seed "$seed" --issued "$issued" \
        --cpu-seconds 600 < "$replay" > "$scratch/verdict"; } 2>&1)
    cpu=$(awk -v a="$cpu" -v b="$verdict" 'BEGIN { split(b, t, " "); print a + t[1] + t[2] }')
    frames=$(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' "$scratch/verdict")
    played=$((played + frames))
done < <(sqlite3 "$scratch/tickets.sqlite" "SELECT id, seed, issued FROM tickets ORDER BY issued")
awk -v cpu="$cpu" -v frames="$played" -v games="$VerifiedGames" 'BEGIN {
    minutes = frames / 30 / 60
    printf "verification: %d games, %.1f minutes of play in %.1f s of CPU: %.0f times real time, %.0f games of %.1f minutes a core-minute\n",
        games, minutes, cpu, minutes * 60 / cpu, 60 / (cpu / games), minutes / games }'
kill_server tickets TERM
fi

# Board reads: 100,000 players with a verified game each, put straight into
# the store the server made, then read by 200 connections at once.
seed_sql() {
    local numbers=$1
    cat <<SQL
INSERT INTO players (id, name, name_key, key_hash, created) SELECT i, 'Player' || i, 'player' || i, 'x', 0 FROM $numbers;
INSERT INTO games (id, player, arrived, status, board, total, rounds, difficulty, frames, played_at, replay)
    SELECT i, i, 1800000000, 'verified', 'all', (i * 7919) % 5000, (i * 7919) % 5000 / 100, i % 6, 9000,
    1800000000 + i, '' FROM $numbers;
INSERT INTO board_entries SELECT 'all', -1, player, total, rounds, difficulty, played_at, id FROM games;
INSERT INTO board_entries SELECT 'all', difficulty, player, total, rounds, difficulty, played_at, id FROM games;
ANALYZE;
SQL
}

read_board() {
    local store=$1 url=$2 path
    for path in "/api/v1/boards/all" "/api/v1/boards/all?around=Player$((Games / 2))"; do
        wrk -t4 -c"$Readers" -d"${seconds}s" --latency "$url$path" > "$scratch/wrk.out"
        grep -q "Non-2xx" "$scratch/wrk.out" && fail "$path: $(grep Non-2xx "$scratch/wrk.out") answers not OK"
        awk -v store="$store" -v path="$path" '
            / 50%/ { median = $2 } / 99%/ { high = $2 } /Requests\/sec/ { rate = $2 }
            END { printf "board read on %s, %s: median %s, 99th percentile %s, %s requests/s\n", store, path, median, high, rate }' \
            "$scratch/wrk.out"
    done
}

reads_on() {
    local store=$1 db=$2
    start_server "$store" --db "$db" --workers 0 --threads "$Readers" --address-rate 1000000000
    kill_server "$store" TERM
    if [ "$store" = sqlite ]; then
        seed_sql "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $Games) SELECT i FROM n)" |
            sqlite3 "${db#sqlite:}"
    else
        seed_sql "generate_series(1, $Games) AS n(i)" | psql -q -h 127.0.0.1 -p "$postgres_port" -U vorn -d boards
    fi
    start_server "$store" --db "$db" --workers 0 --threads "$Readers" --address-rate 1000000000
    read_board "$store" "$(eval echo "\$${store}_url")"
    kill_server "$store" TERM
}

[ -n "${VORN_BENCH_POSTGRESQL_ONLY:-}" ] || reads_on sqlite "sqlite:$scratch/boards.sqlite"
start_postgres
reads_on postgresql "$(create_database boards)"
