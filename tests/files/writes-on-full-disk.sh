#!/usr/bin/env bash
# Every file the game writes, written on a full file system: for each kind,
# the old file is written by the game's own code (vorn-write-loop --once) in
# a small tmpfs, the tmpfs is filled up, and the game's code writes the file
# once more. The write must fail cleanly: the code returns (the game plays
# on), one line on standard error says what failed, the old file is as it
# was and no temporary file is left.
#
#   writes-on-full-disk.sh WRITE_LOOP [KIND...]    (default: every kind)
#
# Prints one line per kind. 77 when a tmpfs cannot be mounted (not root).
set -euo pipefail
loop=$1
shift
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(score achievements settings best-games replay pictures)
SkipCode=77
# Room for the largest kind's old file and the tool's packed pictures.
TmpfsSize=4m
# An achievement record that fills its last page: one more marker needs a
# new page of the file system, which a full tmpfs does not have.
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

failed=0
for kind in "${kinds[@]}"; do
    folder="$scratch/$kind"
    file=$(file_of "$kind")
    mkdir "$folder"
    mount -t tmpfs -o size="$TmpfsSize" tmpfs "$folder" 2> /dev/null || { echo "SKIP: mounting a tmpfs is not permitted here"; exit "$SkipCode"; }
    mounted=$folder
    if [ "$kind" = achievements ]; then
        head -c "$RecordPageBytes" < /dev/zero | tr '\0' x | sed 's/xxxx/\xac\x60\x23\x7e/g' > "$folder/$file"
    else
        "$loop" --once "$kind" "$folder"
    fi
    cp "$folder/$file" "$scratch/$kind.old"
    head -c 64M /dev/zero > "$folder/filler" 2> /dev/null || true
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
