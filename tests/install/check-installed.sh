#!/usr/bin/env bash
# Installs the game into a scratch prefix (DESTDIR) and plays it as a player
# would meet it: a game that starts from the installed tree, keeps its files
# in the player's folder, keeps the best score between runs, follows an
# upgrade of its data, never writes under the prefix, plays on (keeping
# nothing) when the player's folder cannot be made, and says where it looked
# when there is no data. (The tree itself is checked by InstallTree.cmake.)
#
#   check-installed.sh BUILD_DIR RUNNER
set -euo pipefail
build=$1
runner=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
data="$root/usr/share/games/vorn"
program="$root/usr/games/vorn"

# ---- two runs and a game in between: the best score is kept ----------------
use_scratch_home
check_score_kept "$program" "$runner" "$root" "$data"
[ "$(readlink "$player/sprites/back.bmp")" = "$data/sprites/back.bmp" ] || fail "a link points elsewhere"

# ---- an upgrade changes a picture, adds one and drops one ------------------
cp "$data/sprites/gameover.bmp" "$data/sprites/back.bmp"
cp "$data/sprites/x.bmp" "$data/sprites/new-picture.bmp"
rm "$data/sprites/deadrelease.bmp"
run_headless "$program"
cmp -s "$player/sprites/back.bmp" "$data/sprites/gameover.bmp" || fail "the changed picture is not seen"
[ -L "$player/sprites/new-picture.bmp" ] || fail "the added picture was not linked"
[ ! -e "$player/sprites/deadrelease.bmp" ] && [ ! -L "$player/sprites/deadrelease.bmp" ] ||
    fail "the link to the dropped picture is still there"
[ "$(cat "$player/highscore.vrn")" = 4321 ] || fail "the upgrade touched the best score"

# ---- a player's folder that cannot be made: the game plays, keeping nothing --
echo "a file where a folder should be" > "$scratch/blocked"
# Its scratch folder goes below TMPDIR: there the game is seen to start.
mkdir "$scratch/tmp"
TMPDIR="$scratch/tmp" XDG_DATA_HOME="$scratch/blocked" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" \
    2> "$scratch/stderr" &
game=$!
wait_for_unpacked "$game" "$scratch/tmp"
kill -TERM "$game"
code=0
wait "$game" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code without a player's folder, expected 0"
[ "$(wc -l < "$scratch/stderr")" -eq 1 ] && grep -q "scores will not be kept" "$scratch/stderr" ||
    fail "without a player's folder the game said: $(cat "$scratch/stderr")"

# ---- no data: one line naming the folders searched, exit code 3 ------------
rm -rf "$data"
code=0
SDL_VIDEODRIVER=dummy "$program" 2> "$scratch/stderr" || code=$?
[ "$code" -eq 3 ] || fail "exit code $code without data, expected 3"
[ "$(wc -l < "$scratch/stderr")" -eq 1 ] || fail "more than one line without data: $(cat "$scratch/stderr")"
grep -q "^vorn: no game data .*$root/usr/share/games/vorn" "$scratch/stderr" || fail "the message was: $(cat "$scratch/stderr")"
echo "installed tree, player's folder, kept score and upgrade: all as expected"
