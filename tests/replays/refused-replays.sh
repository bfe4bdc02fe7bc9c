#!/usr/bin/env bash
# A file that is not a whole replay of a format this game reads is refused
# before the window opens: one line naming the file and why, exit code 2,
# nothing written to the player's folders. The headless checker refuses the
# same files the same way.
#
#   refused-replays.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../install/lib.sh"

make_scratch
use_scratch_home
good="$here/first-achievement-then-its-story.vrnreplay"
files="$scratch/files"
mkdir -p "$files"
echo "a note, not a game" > "$files/text.vrnreplay"
printf 'VORNRPLY\003\000' | gzip -c > "$files/newer.vrnreplay"
printf 'VORNRPLY\000\000' | gzip -c > "$files/format-0.vrnreplay"
mkfifo "$files/pipe.vrnreplay"
head -c "$(($(stat -c %s "$good") - 100))" "$good" > "$files/truncated.vrnreplay"
gzip -dc "$good" > "$scratch/unpacked"
head -c 4000 "$scratch/unpacked" | gzip -c > "$files/cut-inside.vrnreplay"
mkdir "$files/folder.vrnreplay"
# Two inputs the fuzzer found (tests/fuzz/corpus/replay): control bytes in
# the version a replay names, and a ball far off the board in its saved game.
found="$here/../fuzz/corpus/replay"
gzip -c "$found/found-version-with-control-bytes" > "$files/control-bytes.vrnreplay"
gzip -c "$found/found-ball-far-off-the-board" > "$files/ball-far-off.vrnreplay"

expect_refused() {
    local name=$1 why=$2
    local file="$files/$name.vrnreplay" code=0
    [ "$name" = missing ] && file="$files/missing.vrnreplay"
    env -u DISPLAY SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" --replay "$file" \
        > "$scratch/out" 2> "$scratch/err" || code=$?
    [ "$code" -eq 2 ] || fail "$name: exit code $code, expected 2 ($(cat "$scratch/err"))"
    [ "$(cat "$scratch/err")" = "vorn: cannot play $file: $why" ] ||
        fail "$name: said \"$(cat "$scratch/err")\", expected \"vorn: cannot play $file: $why\""
    [ ! -s "$scratch/out" ] || fail "$name: printed $(cat "$scratch/out")"
    code=0
    "$build/vorn-scenario" --data "$build/data" --check-replay "$file" > /dev/null 2> "$scratch/err" || code=$?
    [ "$code" -eq 2 ] || fail "$name: the checker's exit code is $code, expected 2"
    grep -qF "$why" "$scratch/err" || fail "$name: the checker said $(cat "$scratch/err")"
}

expect_refused missing "No such file or directory"
expect_refused text "not a Vorn replay"
expect_refused newer "made by a newer Vorn (replay format 3; this one reads format 2)"
expect_refused format-0 "not a Vorn replay (no Vorn writes replay format 0)"
expect_refused pipe "not a Vorn replay"
expect_refused truncated "damaged or truncated"
expect_refused cut-inside "damaged or truncated"
expect_refused folder "Is a directory"
expect_refused control-bytes "damaged or truncated"
expect_refused ball-far-off "release.balls[0][0].x holds 2147483647"
[ ! -e "$XDG_DATA_HOME/vorn" ] || fail "watching wrote to the player's folder"
[ ! -e "$HOME/.config" ] || fail "watching wrote settings"
echo "refused replays: 10 files, each before the window, exit code 2"
