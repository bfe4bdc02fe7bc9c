#!/usr/bin/env bash
# The replay viewer plays in a scratch folder of its own in $TMPDIR
# ("vorn-" and six letters or digits), which it removes however it ends: a
# quit, and a lost display too (an end that skips the exit handlers). What
# a killed viewer left, the next start of the game or of a viewer sweeps:
# only folders of that pattern whose lock no one holds, never a link (nor
# what it points at), never a folder without the game's lock file, never a
# viewer's still watching.
#
#   viewer-leaves-no-scratch-folder.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/sdl-library.sh"
# A viewer that waits on its dead display shows as this long a wait.
readonly MostSecondsToLeave=10

use_sdl_library
make_scratch
use_scratch_home
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR"
replay="$here/../replays/first-achievement-then-its-story.vrnreplay"
headless=(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
pids=()
trap 'kill -KILL "${pids[@]}" 2> /dev/null || true; rm -rf "$scratch"' EXIT

scratch_folders() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'vorn-??????' "$@" -printf '%f\n' | sort; }

# Starts a viewer headless and waits until it plays; its pid in $viewer,
# its scratch folder in $viewed.
start_viewer() {
    local before
    before=$(scratch_folders -type d)
    "${headless[@]}" "$build/vorn" --data "$build/data" --replay "$replay" > /dev/null &
    viewer=$!
    pids+=("$viewer")
    for _ in $(seq 1 200); do
        viewed=$(comm -13 <(echo "$before") <(scratch_folders -type d) | head -n 1)
        [ -n "$viewed" ] && [ "$(unpacked_count "$TMPDIR/$viewed")" -ge 28 ] && return 0
        sleep 0.1
    done
    fail "the viewer did not start within 20 s"
}

# A killed viewer leaves its folder; beside it, what the sweep must keep.
start_viewer
killed=$viewed
kill -KILL "$viewer"
wait "$viewer" 2> /dev/null || true
[ -d "$TMPDIR/$killed" ] || fail "the killed viewer left nothing to sweep"
mkdir -p "$scratch/outside" "$TMPDIR/vorn-NoLk00" "$TMPDIR/vorn-other-01"
echo theirs > "$scratch/outside/vorn.lock"
ln -s "$scratch/outside" "$TMPDIR/vorn-Link00"
echo theirs > "$TMPDIR/vorn-NoLk00/kept"
echo theirs > "$TMPDIR/vorn-other-01/vorn.lock"
start_viewer
watching=$viewed

# The game's start sweeps the killed viewer's folder, and only that.
"${headless[@]}" "$build/vorn" --data "$build/data" &
game=$!
pids+=("$game")
wait_for_start "$game"
[ ! -e "$TMPDIR/$killed" ] || fail "the game's start did not sweep the killed viewer's folder"
[ -d "$TMPDIR/$watching" ] || fail "the game's start swept a viewer still watching"
[ -L "$TMPDIR/vorn-Link00" ] && [ "$(cat "$scratch/outside/vorn.lock")" = theirs ] || fail "the sweep followed a link"
[ -f "$TMPDIR/vorn-NoLk00/kept" ] && [ -f "$TMPDIR/vorn-other-01/vorn.lock" ] || fail "the sweep took a folder not its own"
kill -TERM "$game"
wait "$game" || fail "the game did not end cleanly"

# A viewer's start sweeps too; a viewer that quits leaves nothing.
kill -KILL "$viewer"
wait "$viewer" 2> /dev/null || true
start_viewer
[ ! -e "$TMPDIR/$watching" ] || fail "a viewer's start did not sweep the killed viewer's folder"
kill -TERM "$viewer"
wait "$viewer" || fail "the viewer did not end cleanly"
[ -z "$(scratch_folders -type d ! -name vorn-NoLk00)" ] || fail "a viewer that quit left its folder: $(scratch_folders)"

# A viewer whose display dies removes its folder as it leaves.
if command -v Xvfb > /dev/null; then
    start_xvfb 1024x768
    SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" --replay "$replay" > /dev/null 2>&1 &
    viewer=$!
    pids+=("$viewer")
    for _ in $(seq 1 200); do
        [ "$(unpacked_count "$TMPDIR")" -ge 28 ] && break
        sleep 0.1
    done
    sleep 1
    check_sdl_library "$viewer"
    { kill -KILL "$xvfb" && wait "$xvfb"; } 2> /dev/null || true
    timeout "$MostSecondsToLeave" tail --pid="$viewer" -f /dev/null || fail "the viewer outlived its display"
    code=0
    wait "$viewer" || code=$?
    [ "$code" -eq 1 ] || fail "the viewer ended with code $code after its display died, expected 1"
    [ -z "$(scratch_folders -type d ! -name vorn-NoLk00)" ] || fail "a viewer that lost its display left its folder"
fi
echo "the viewer's scratch folder goes however it ends; a killed one's is swept at the next start"
