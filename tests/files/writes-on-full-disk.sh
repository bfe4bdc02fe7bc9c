#!/usr/bin/env bash
# Every file the game writes, written on a full file system: for each kind,
# the old file is written by the game's own code (vorn-write-loop --once) in
# a small tmpfs, the tmpfs is filled up, and the game's code writes the file
# once more. The write must fail cleanly: the code returns (the game plays
# on), one line on standard error says what failed, the old file is as it
# was and no temporary file is left. The kind "game" is the game itself,
# headless, playing on a full disk through all of them at once
# (full-disk-plays-on.scn), after its start has swept the temporary files
# that earlier games left.
#
#   writes-on-full-disk.sh WRITE_LOOP RUNNER DATA [KIND...]    (default: every kind)
#
# Prints one line per kind. 77 when a tmpfs cannot be mounted (not root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
loop=$1
runner=$2
data=$3
shift 3
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(score achievements settings best-games replay pictures game)
SkipCode=77
# Room for the largest kind's old file and the tool's packed pictures, and
# for the game's data.
TmpfsSize=4m
GameTmpfsSize=16m
# An earlier Vorn's achievement record that fills a page: a marker it lacks
# has it written anew, which needs a page a full tmpfs does not have.
RecordPageBytes=4096

[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to mount a small tmpfs"; exit "$SkipCode"; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-writes-full-XXXXXX")
mounted=""
cleanup() {
    cd /
    if [ -n "$mounted" ]; then umount "$mounted" || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

file_of() {
    case "$1" in
        score) echo highscore.vrn ;;
        achievements) echo ach.vrn ;;
        settings) echo settings.ini ;;
        best-games) echo best-games.txt ;;
        replay) echo game.vrnreplay ;;
        pictures) echo pic.vrn.un ;;
    esac
}

# Names that are neither the kind's file, the tool's packed pictures nor the filler.
leftovers() {
    find "$1" -mindepth 1 -maxdepth 1 ! -name "$2" ! -name 'pic-[ab].gz' ! -name pic.vrn ! -name filler -printf '%f\n'
}

# The first marker again and again, to the end of a page: a game past 192
# appended it every time.
old_record() { head -c "$RecordPageBytes" < /dev/zero | tr '\0' '\254'; }

mount_tmpfs() {
    mkdir "$1"
    mount -t tmpfs -o size="$2" tmpfs "$1" 2> /dev/null || { echo "SKIP: mounting a tmpfs is not permitted here"; exit "$SkipCode"; }
    mounted=$1
}

fill() { head -c 64M /dev/zero > "$1/filler" 2> /dev/null || true; }

# The lines of the game's output that match, which must be exactly one.
said_once() {
    local count
    count=$(grep -c -- "$2" "$1" || true)
    [ "$count" -eq 1 ] || { echo "    said $count times, not once: $2"; return 1; }
}

# The game's old files, a game played through failing writes of each kind.
play_on_full_disk() {
    local folder="$scratch/game"
    mount_tmpfs "$folder" "$GameTmpfsSize"
    cp -r "$data/." "$folder"
    mkdir -p "$folder/config/vorn" "$folder/replays" "$scratch/old"
    printf 50 > "$folder/highscore.vrn"
    old_record > "$folder/ach.vrn"
    printf "# Vorn's settings, kept between runs.\ndifficulty = 2\nsound = true\nscale = auto\nfullscreen = false\n" \
        > "$folder/config/vorn/settings.ini"
    printf '900 5 2 2024-05-01T12:03:22Z -\n' > "$folder/replays/best-games.txt"
    # What earlier games killed mid-write left, which the start sweeps away,
    # and a file of the player's that only looks alike, which it keeps. The
    # left files are empty: the room their removal frees would let the
    # game's writes in.
    local mark=.vorn-new-
    : > "$folder/.highscore.vrn${mark}Ab12Cd"
    : > "$folder/replays/.2024-05-01-140210-9.vrnreplay${mark}000000"
    : > "$folder/sprites/ach/p1/.1.vrn.un${mark}zZ9yY8"
    printf mine > "$folder/notes${mark}Ab12Cd"
    local kept=(highscore.vrn ach.vrn config/vorn/settings.ini replays/best-games.txt "notes${mark}Ab12Cd")
    local file
    for file in "${kept[@]}"; do cp "$folder/$file" "$scratch/old/${file//\//_}"; done
    fill "$folder"
    local code=0
    HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data-home" \
        "$runner" --workdir "$folder" --replays "$folder/replays" "$here/full-disk-plays-on.scn" \
        > "$scratch/game.out" 2> "$scratch/game.err" || code=$?
    local intact=yes
    for file in "${kept[@]}"; do cmp -s "$folder/$file" "$scratch/old/${file//\//_}" || intact=no; done
    local left
    left=$(find "$folder" -name ".*$mark*" | wc -l)
    local lines
    lines=$(wc -l < "$scratch/game.err")
    echo "game: exit $code, old files intact: $intact, lines said: $lines, temporary files left: $left"
    sed 's/^/    /' "$scratch/game.out" "$scratch/game.err"
    local ok=yes
    said_once "$scratch/game.err" "settings.ini: No space left on device" || ok=no
    said_once "$scratch/game.err" "achievements reached were not kept: cannot write ach.vrn: No space" || ok=no
    said_once "$scratch/game.err" "best score 384 was not kept in highscore.vrn: No space" || ok=no
    # The game over's replay, and the next game's, left at the quit.
    said_once "$scratch/game.err" "replay was not kept: cannot write .*-384.vrnreplay: No space" || ok=no
    said_once "$scratch/game.err" "replay was not kept: cannot write .*-0.vrnreplay: No space" || ok=no
    said_once "$scratch/game.err" "not kept among the best games: cannot write .*: No space" || ok=no
    said_once "$scratch/game.err" "packed files were not unpacked (cannot write .*: No space" || ok=no
    umount "$folder"
    mounted=""
    [ "$code" -eq 0 ] && [ "$intact" = yes ] && [ "$left" -eq 0 ] && [ "$lines" -eq 7 ] && [ "$ok" = yes ]
}

failed=0
for kind in "${kinds[@]}"; do
    if [ "$kind" = game ]; then
        play_on_full_disk || failed=1
        continue
    fi
    folder="$scratch/$kind"
    file=$(file_of "$kind")
    mount_tmpfs "$folder" "$TmpfsSize"
    if [ "$kind" = achievements ]; then
        old_record > "$folder/$file"
    else
        "$loop" --once "$kind" "$folder"
    fi
    cp "$folder/$file" "$scratch/$kind.old"
    fill "$folder"
    code=0
    "$loop" --once "$kind" "$folder" 2> "$scratch/$kind.err" || code=$?
    lines=$(wc -l < "$scratch/$kind.err")
    intact=yes
    cmp -s "$folder/$file" "$scratch/$kind.old" || intact=no
    left=$(leftovers "$folder" "$file" | wc -l)
    echo "$kind: exit $code, old file intact: $intact, lines said: $lines, temporary files left: $left"
    sed 's/^/    /' "$scratch/$kind.err"
    [ "$code" -eq 0 ] && [ "$intact" = yes ] && [ "$lines" -eq 1 ] && [ "$left" -eq 0 ] || failed=1
    umount "$folder"
    mounted=""
done
exit "$failed"
