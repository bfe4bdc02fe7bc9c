#!/usr/bin/env bash
# Every file the game writes, killed mid-write: for each kind, the game's own
# code (vorn-write-loop) writes the file again and again, and is killed with
# SIGKILL at a random moment, KILLS times. After each kill the file must be
# whole, the old content or the new one, never empty, cut short or missing.
# At the end the game's start-up sweep must leave no temporary file behind,
# and the file as it was. The kind "game-start" is the game itself, headless,
# killed while its start unpacks the 28 packed files: each ".un" must be the
# whole one after every kill.
#
#   writes-killed.sh WRITE_LOOP RUNNER DATA KILLS [KIND...]    (default: every kind)
#
# Prints one line per kind: the kills, the bad files among them, and how
# many kills left a temporary file (all of them gone after the sweep).
set -euo pipefail
loop=$1
runner=$2
data=$3
kills=$4
shift 4
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(score achievements settings best-games replay pictures game-start)
# A kill lands anywhere in the first 50 ms of writing; the game's start
# unpacks within its first 120 ms or so.
LongestDelayUs=50000
LongestStartDelayUs=120000
# How long the tool may take to start writing, in polls of 2 ms.
MostStartPolls=2500

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-writes-killed-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The names in the folder that neither the kind's file nor the tool's own
# packed pictures are: what a kill left behind.
leftovers() {
    find "$1" -mindepth 1 -maxdepth 1 \
        ! -name highscore.vrn ! -name ach.vrn ! -name settings.ini ! -name best-games.txt \
        ! -name game.vrnreplay ! -name 'pic-[ab].gz' ! -name pic.vrn ! -name pic.vrn.un ! -name pic.vrn.link ! -name out \
        -printf '%f\n'
}

# Waits for the tool's word that its first write is done.
await_writing() {
    local polls=0
    until grep -q writing "$1" 2> /dev/null; do
        polls=$((polls + 1))
        [ "$polls" -lt "$MostStartPolls" ] || return 1
        sleep 0.002
    done
}

random_sleep() {
    local delay=$(((RANDOM * 32768 + RANDOM) % $1))
    sleep "$(printf '0.%06d' "$delay")"
}

# The game started in folder with a script, in the background; its pid in $game.
start_game() {
    HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data-home" \
        "$runner" --workdir "$1" "$2" > /dev/null 2>&1 &
    game=$!
}

# 0 when every packed file's ".un" holds its whole unpacked content.
unpacked_whole() {
    local p
    for p in $packed; do cmp -s "$1/$p.un" "$scratch/expected/$p.un" || return 1; done
}

kill_game_starts() {
    local folder="$scratch/game-start"
    cp -r "$data/." "$folder"
    printf 'frames 100000\n' > "$scratch/long.scn"
    printf 'frames 1\nquit\n' > "$scratch/short.scn"
    packed=$(cd "$folder" && find sprites -name '*.vrn' | sort)
    local p
    for p in $packed; do
        mkdir -p "$scratch/expected/$(dirname "$p")"
        gzip -dc < "$folder/$p" > "$scratch/expected/$p.un"
    done
    # The old files: a whole start, killed once it plays.
    start_game "$folder" "$scratch/long.scn"
    local polls=0
    until unpacked_whole "$folder"; do
        polls=$((polls + 1))
        [ "$polls" -lt "$MostStartPolls" ] || { kill -KILL "$game"; echo "FAIL (game-start): nothing unpacked" >&2; return 1; }
        sleep 0.002
    done
    kill -KILL "$game"
    wait "$game" 2> /dev/null || true
    local bad=0 left=0
    for _ in $(seq "$kills"); do
        start_game "$folder" "$scratch/long.scn"
        random_sleep "$LongestStartDelayUs"
        kill -KILL "$game"
        wait "$game" 2> /dev/null || true
        if ! unpacked_whole "$folder"; then
            bad=$((bad + 1))
            for p in $packed; do cp "$scratch/expected/$p.un" "$folder/$p.un"; done
        fi
        [ -z "$(find "$folder" -name '.*.vorn-new-*')" ] || left=$((left + 1))
    done
    # A whole start and quit: the sweep, then the unpacked files removed.
    start_game "$folder" "$scratch/short.scn"
    wait "$game"
    local swept=yes
    [ -z "$(find "$folder" -name '.*.vorn-new-*' -o -name '*.un')" ] || swept=no
    echo "game-start: $kills kills, $bad bad files, $left left a temporary file, swept at the next start: $swept"
    [ "$bad" -eq 0 ] && [ "$swept" = yes ]
}

failed=0
for kind in "${kinds[@]}"; do
    if [ "$kind" = game-start ]; then
        kill_game_starts || failed=1
        continue
    fi
    folder="$scratch/$kind"
    mkdir "$folder"
    # The old file, before the first kill.
    "$loop" --once "$kind" "$folder"
    bad=0
    left=0
    held=0
    for _ in $(seq "$kills"); do
        "$loop" "$kind" "$folder" > "$folder/out" 2>&1 &
        pid=$!
        await_writing "$folder/out" || { kill -KILL "$pid"; echo "FAIL ($kind): the write loop did not start" >&2; exit 1; }
        random_sleep "$LongestDelayUs"
        kill -KILL "$pid"
        wait "$pid" 2> /dev/null || true
        rm -f "$folder/out"
        if ! why=$("$loop" --check "$kind" "$folder"); then
            bad=$((bad + 1))
            echo "  $kind: $why" >&2
            # The next kill starts from a whole file again.
            "$loop" --once "$kind" "$folder" > /dev/null 2>&1
        fi
        now=$(leftovers "$folder" | wc -l)
        [ "$now" -le "$held" ] || left=$((left + 1))
        held=$now
    done
    "$loop" --sweep "$kind" "$folder"
    swept=yes
    [ -z "$(leftovers "$folder")" ] && "$loop" --check "$kind" "$folder" > /dev/null || swept=no
    echo "$kind: $kills kills, $bad bad files, $left left a temporary file, swept at the next start: $swept"
    [ "$bad" -eq 0 ] && [ "$swept" = yes ] || failed=1
done
exit "$failed"
