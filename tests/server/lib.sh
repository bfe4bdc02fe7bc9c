# Shared by the server's test scripts: a scratch folder, servers and a
# PostgreSQL cluster of their own on the loopback, each stopped by its PID
# when the script ends however it ends.
#
#   . lib.sh; make_scratch; start_server NAME --db sqlite:$scratch/NAME.sqlite ...
set -euo pipefail

# What a test waits for is looked at this often, this many times at most.
readonly LookEvery=0.1
readonly MostLooks=600

scratch=""
server_pids=()
postgres_data=""
readonly PostgresBin=/usr/lib/postgresql/15/bin

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cleanup() {
    local pid
    for pid in "${server_pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    for pid in "${server_pids[@]}"; do wait "$pid" 2> /dev/null || true; done
    if [ -n "$postgres_data" ]; then
        runuser -u postgres -- "$PostgresBin/pg_ctl" -D "$postgres_data" -m immediate -w stop > /dev/null 2>&1 || true
    fi
    [ -n "$scratch" ] && [ -z "${VORN_KEEP_SCRATCH:-}" ] && rm -rf "$scratch"
}

# Every server of a test counts a fast clock from the same moment.
readonly ClockOrigin=$(date +%s)

make_scratch() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-server-test-XXXXXX")
    chmod 755 "$scratch"
    trap cleanup EXIT
}

# Waits until the command succeeds, at most MostLooks looks.
wait_until() {
    local look
    for ((look = 0; look < MostLooks; ++look)); do
        "$@" && return 0
        sleep "$LookEvery"
    done
    return 1
}

listening_or_gone() { grep -q "listening on" "$2" || ! kill -0 "$1" 2> /dev/null; }

# start_server NAME ARGS...: a vorn-server on a free port of 127.0.0.1, its
# log in $scratch/NAME.log; sets ${NAME}_url and ${NAME}_pid.
start_server() {
    local name=$1
    shift
    "$build/vorn-server" --listen 127.0.0.1:0 --data "$build/data" --clock-origin "$ClockOrigin" "$@" \
        > "$scratch/$name.out" 2>> "$scratch/$name.log" &
    local pid=$!
    server_pids+=("$pid")
    wait_until listening_or_gone "$pid" "$scratch/$name.out"
    grep -q "listening on" "$scratch/$name.out" || fail "$name did not start: $(cat "$scratch/$name.log")"
    printf -v "${name}_pid" %s "$pid"
    printf -v "${name}_url" %s "$(sed -n 's/.*listening on \(http[^ ]*\) .*/\1/p' "$scratch/$name.out")"
}

# kill_server NAME SIGNAL: stops the server by its PID and waits for it.
kill_server() {
    local pid_name="${1}_pid"
    kill "-$2" "${!pid_name}"
    wait "${!pid_name}" 2> /dev/null || true
}

# A scratch cluster of PostgreSQL 15 as the unprivileged postgres user
# (initdb refuses root), on a free port of 127.0.0.1 only; sets
# postgres_port. create_database NAME makes a database in it.
start_postgres() {
    [ -x "$PostgresBin/initdb" ] || fail "PostgreSQL 15 is not installed"
    local data="$scratch/postgres"
    mkdir "$data"
    chown postgres "$data"
    runuser -u postgres -- "$PostgresBin/initdb" -D "$data/cluster" -A trust -U vorn > "$scratch/initdb.log" 2>&1 ||
        fail "initdb: $(cat "$scratch/initdb.log")"
    local try
    for try in 1 2 3 4 5; do
        postgres_port=$((20000 + RANDOM % 20000))
        if runuser -u postgres -- "$PostgresBin/pg_ctl" -D "$data/cluster" -l "$data/log" -w start \
            -o "-p $postgres_port -k $data -c listen_addresses=127.0.0.1 -c fsync=off" > /dev/null 2>&1; then
            postgres_data="$data/cluster"
            return 0
        fi
    done
    fail "PostgreSQL did not start: $(cat "$data/log")"
}

create_database() {
    psql -q -h 127.0.0.1 -p "$postgres_port" -U vorn -d postgres -c "CREATE DATABASE $1" > /dev/null
    echo "postgresql://vorn@127.0.0.1:$postgres_port/$1"
}

# new_player URL NAME FILE: a player, its key written to FILE.
new_player() {
    local answer
    answer=$(curl -s -X POST -d "{\"name\": \"$2\"}" "$1/api/v1/players") || fail "no answer from $1"
    sed -n 's/.*"key":"\([^"]*\)".*/\1/p' <<< "$answer" > "$3"
    [ -s "$3" ] || fail "no player $2 at $1: $answer"
}

# The status of a game, as GET /api/v1/games/ID tells it.
game_status() {
    curl -sf "$1/api/v1/games/$2" | sed -n 's/.*"status":"\([a-z]*\)".*/\1/p'
}

game_done() { [ "$(game_status "$1" "$2")" != queued ]; }

# send_game URL KEY_FILE REPLAY: the game's id when the server took it
# (202), else nothing (a server that is down included).
send_game() {
    local answer
    answer=$(curl -s -m 10 -X POST -H "Authorization: Bearer $(cat "$2")" \
        -H "Content-Type: application/octet-stream" --data-binary "@$3" "$1/api/v1/games") || true
    sed -n 's/.*"id":\([0-9]*\),"status":"queued".*/\1/p' <<< "$answer"
}
