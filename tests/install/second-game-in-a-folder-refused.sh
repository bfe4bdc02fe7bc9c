#!/usr/bin/env bash
# One game per folder: a second game started on a player's folder in use
# says so in one line and ends with code 4 before it opens a window or
# touches a file (also when it names other data, which it would mirror),
# and the first game plays on with its files intact. The
# scratch folder of a player whose folder cannot be written is locked too.
#
#   second-game-in-a-folder-refused.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

game=(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data")

make_scratch
# A failed check must not leave a game running.
games=()
trap 'kill "${games[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
use_scratch_home
"${game[@]}" &
games+=($!)
first=${games[0]}
wait_for_start "$first"
echo 1000 > "$player/highscore.vrn"
(cd "$player" && find . -name '*.un' -print0 | sort -z | xargs -0 sha256sum) > "$scratch/unpacked-before"

code=0
# Bounded, so that a second game that plays instead fails the test.
timeout 60 "${game[@]}" 2> "$scratch/stderr" || code=$?
[ "$code" -eq 4 ] || fail "the second game ended with code $code, expected 4"
[ "$(wc -l < "$scratch/stderr")" -eq 1 ] || fail "the second game said more than one line: $(cat "$scratch/stderr")"
grep -qx "vorn: Vorn is already running in $player" "$scratch/stderr" ||
    fail "the second game said: $(cat "$scratch/stderr")"

kill -0 "$first" 2>/dev/null || fail "the first game ended when the second started"
(cd "$player" && sha256sum -c --quiet "$scratch/unpacked-before") || fail "the first game's unpacked files changed"
[ "$(cat "$player/highscore.vrn")" = 1000 ] || fail "the best score changed"

# A second game on other data is refused before it mirrors that data: the
# first game's links stay as they were, every one of them.
links() { (cd "$player" && find . -type l -printf '%p %l\n' | sort); }
links > "$scratch/links-before"
mkdir -p "$scratch/other-data" && cp -rL "$build/data/." "$scratch/other-data"
code=0
timeout 60 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/vorn" --data "$scratch/other-data" \
    2> "$scratch/stderr" || code=$?
[ "$code" -eq 4 ] || fail "the second game on other data ended with code $code, expected 4"
links | diff -u "$scratch/links-before" - || fail "the second game changed the first one's links"

kill -TERM "$first"
code=0
wait "$first" || code=$?
[ "$code" -eq 0 ] || fail "the first game ended with code $code, expected 0"
[ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"

# The same folder is free again once the first game has ended.
"${game[@]}" &
again=$!
games+=($again)
wait_for_start "$again"
kill -TERM "$again"
wait "$again" || fail "a game in the freed folder did not end cleanly"

# Without a player's folder each game plays in a scratch folder of its own,
# so two of them run side by side.
echo "a file where a folder should be" > "$scratch/blocked"
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR"
player=$TMPDIR
XDG_DATA_HOME="$scratch/blocked" "${game[@]}" 2> /dev/null &
first=$!
games+=($first)
wait_for_start "$first"
XDG_DATA_HOME="$scratch/blocked" "${game[@]}" 2> /dev/null &
second=$!
games+=($second)
for _ in $(seq 1 200); do
    kill -0 "$second" 2>/dev/null || fail "the second scratch-folder game ended during start-up"
    [ "$(unpacked_count)" -ge 56 ] && break
    sleep 0.1
done
[ "$(unpacked_count)" -ge 56 ] || fail "the second scratch-folder game did not start within 20 s"
sleep 1
kill -0 "$first" 2>/dev/null || fail "the first scratch-folder game ended"
kill -TERM "$first" "$second"
wait "$first" || fail "the first scratch-folder game did not end cleanly"
wait "$second" || fail "the second scratch-folder game did not end cleanly"
echo "a second game on a folder in use is refused; the first plays on"
