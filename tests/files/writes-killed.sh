#!/usr/bin/env bash
# Every file the game writes, killed mid-write: for each kind, the game's own
# code (vorn-write-loop) writes the file again and again, and is killed with
# SIGKILL at a random moment, KILLS times. After each kill the file must be
# whole, the old content or the new one, never empty, cut short or missing.
# At the end the game's start-up sweep must leave no temporary file behind,
# and the file as it was.
#
#   writes-killed.sh WRITE_LOOP KILLS [KIND...]    (default: every kind)
#
# Prints one line per kind: the kills, the bad files among them, and how
# many kills left a temporary file (all of them gone after the sweep).
set -euo pipefail
loop=$1
kills=$2
shift 2
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(score achievements settings best-games replay pictures)
# A kill lands anywhere in the first 50 ms of writing.
LongestDelayUs=50000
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

failed=0
for kind in "${kinds[@]}"; do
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
        delay=$(((RANDOM * 32768 + RANDOM) % LongestDelayUs))
        sleep "$(printf '0.%06d' "$delay")"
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
