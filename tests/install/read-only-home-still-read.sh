#!/usr/bin/env bash
# A player's folder that cannot be written (a read-only home) is still read:
# the game plays in a scratch folder, with copies of the best score, the
# award record, the lessons done, the best games and the replays they name,
# says in one line that scores will not be kept, leaves the player's folder
# exactly as it was and leaves no scratch folder behind. As root, who may
# write any folder, the game runs as an unprivileged user (nobody).
#
#   read-only-home-still-read.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
SkipCode=77

as_player=()
if [ "$(id -u)" -eq 0 ]; then
    id nobody > /dev/null 2>&1 || { echo "SKIP: no unprivileged user (nobody) to run as"; exit "$SkipCode"; }
    as_player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    "${as_player[@]}" test -x "$build/vorn" -a -r "$build/data/sprites" ||
        { echo "SKIP: nobody cannot reach the build in $build"; exit "$SkipCode"; }
fi
make_scratch
use_scratch_home
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$player/replays"
replay=2024-05-01-140210-806.vrnreplay
cp "$here/../replays/first-achievement-then-its-story.vrnreplay" "$player/replays/$replay"
printf 4321 > "$player/highscore.vrn"
printf '\254' > "$player/ach.vrn"
printf 'done = 1 2\noffered = true\n' > "$player/lessons.txt"
printf '806 6 3 2024-05-01T12:00:00Z %s\n' "$replay" > "$player/best-games.txt"
[ "${#as_player[@]}" -eq 0 ] || chown -R nobody "$scratch"
chmod -R a-w "$player"
checksums "$player" > "$scratch/before"

"${as_player[@]}" env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" \
    2> "$scratch/stderr" &
game=$!
trap 'kill -KILL "$game" 2> /dev/null || true; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
wait_for_unpacked "$game" "$TMPDIR"
played=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'vorn-*' | head -n 1)
for file in highscore.vrn ach.vrn lessons.txt best-games.txt "replays/$replay"; do
    cmp -s "$player/$file" "$played/$file" || fail "the game did not read $file from the player's folder"
done
kill -TERM "$game"
code=0
wait "$game" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
[ "$(wc -l < "$scratch/stderr")" -eq 1 ] && grep -q "what it holds is read, but scores will not be kept" "$scratch/stderr" ||
    fail "the game said: $(cat "$scratch/stderr")"
checksums "$player" | diff -u "$scratch/before" - || fail "the player's folder changed"
[ -z "$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'vorn-*')" ] || fail "the scratch folder was left"
echo "a read-only player's folder is read, kept as it was, and nothing is left"
