#!/usr/bin/env bash
# What a player's folder may hold in place of the files the game reads and
# writes, one case at a time: a link (to a file or folder of the test's own,
# outside the game's folder), a named pipe, a folder, a file the player may
# not read, a file made read-only. Each case plays writes-each-file.scn
# (a setting, an award, a best score, a replay, a best game) and must quit
# with code 0 within its time, leave whatever a link points at as it was,
# leave a pipe, a folder, an unreadable or read-only file as it was, and say
# so in one line where a write was refused. The unreadable and read-only
# cases run as an unprivileged user (nobody) when run as root, who reads and
# writes any file whatever its mode; read-only-settings-as-root checks that
# root too leaves a read-only file alone.
#
#   hostile-player-files.sh --list                 the case names, one a line
#   hostile-player-files.sh DATA RUNNER CASE       run one case; 77 when it is skipped
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SkipCode=77
# A pipe that blocked the game would hold it for ever: this long is a hang.
MostSeconds=60

# The game's folder names of each file, as the runner keeps them (--replays replays).
declare -A file_of=([score]=highscore.vrn [awards]=ach.vrn [settings]=config/vorn/settings.ini
    [best-games]=replays/best-games.txt)
# What each file holds before the game runs, and the line the game says
# when it may not write it.
declare -A content_of=([score]=50 [awards]=$'\254' [settings]=$'difficulty = 2\n' [best-games]=$'900 5 2 2024-05-01T12:03:22Z -\n')
declare -A refusal_of=([score]="best score 384 was not kept" [awards]="achievements reached were not kept"
    [settings]="the settings are kept for this run only" [best-games]="not kept among the best games")
# A table that could not be read takes no game: it says so as it is read.
declare -A unreadable_of=([best-games]="the best games are not read")

kinds=(score awards settings best-games)
cases=()
for kind in "${kinds[@]}"; do
    cases+=("link-for-$kind" "pipe-for-$kind" "folder-for-$kind" "unreadable-$kind" "read-only-$kind")
done
cases+=(link-for-replays-folder read-only-settings-as-root)

if [ "${1:-}" = --list ]; then
    printf '%s\n' "${cases[@]}"
    exit 0
fi
data=$1
runner=$2
name=$3

fail() {
    echo "FAIL ($name): $*" >&2
    exit 1
}

skip() {
    echo "SKIP ($name): $*"
    exit "$SkipCode"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-hostile-XXXXXX")
trap 'chmod -R u+rwX "$scratch" 2> /dev/null || true; rm -rf "$scratch"' EXIT
work="$scratch/game"
outside="$scratch/outside"
mkdir -p "$work" "$outside"
cp -r "$data/." "$work"
mkdir -p "$work/config/vorn" "$work/replays"
for kind in "${kinds[@]}"; do printf '%s' "${content_of[$kind]}" > "$work/${file_of[$kind]}"; done

kind=${name#*-for-}
case "$name" in
    unreadable-*) kind=${name#unreadable-} ;;
    read-only-settings-as-root) kind=settings ;;
    read-only-*) kind=${name#read-only-} ;;
esac
place="$work/${file_of[$kind]:-replays}"
as_user=()
case "$name" in
    link-for-replays-folder)
        # Thirty files named as the game names its replays: pruning through
        # the link would remove ten of them.
        rm -rf "$work/replays"
        for i in $(seq 10 39); do echo theirs > "$outside/2024-05-01-1402$i-$i.vrnreplay"; done
        printf '%s' "${content_of[best-games]}" > "$outside/best-games.txt"
        ln -s "$outside" "$work/replays" ;;
    link-for-*)
        printf 'theirs' > "$outside/target"
        rm -f "$place"
        ln -s "$outside/target" "$place" ;;
    pipe-for-*) rm -f "$place"; mkfifo "$place" ;;
    folder-for-*) rm -f "$place"; mkdir "$place" ;;
    unreadable-* | read-only-*)
        [ "$name" = read-only-settings-as-root ] && [ "$(id -u)" -ne 0 ] && skip "not running as root"
        mode=0444
        case "$name" in unreadable-*) mode=0000 ;; esac
        if [ "$(id -u)" -eq 0 ] && [ "$name" != read-only-settings-as-root ]; then
            id nobody > /dev/null 2>&1 || skip "no unprivileged user (nobody) to run as"
            runuser -u nobody -- test -x "$runner" || skip "nobody cannot reach $runner"
            chown -R nobody "$scratch"
            as_user=(runuser -u nobody --)
        fi
        chmod "$mode" "$place" ;;
esac
(cd "$outside" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum) > "$scratch/outside.sums"
kept=""
[ -z "${mode:-}" ] || kept=$(sha256sum < "$place")

code=0
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data-home" \
    timeout "$MostSeconds" "${as_user[@]}" "$runner" --workdir "$work" --replays "$work/replays" \
    "$here/writes-each-file.scn" > "$scratch/out" 2> "$scratch/err" || code=$?
[ "$code" -eq 0 ] || { cat "$scratch/out" "$scratch/err" >&2; fail "exit code $code, expected 0"; }
[ ! -s "$scratch/outside.sums" ] || (cd "$outside" && sha256sum -c --quiet "$scratch/outside.sums") ||
    fail "a file the link pointed at changed"
[ "$(find "$outside" -type f | wc -l)" -eq "$(wc -l < "$scratch/outside.sums")" ] ||
    fail "files were added where the link pointed: $(ls "$outside")"

said_once() {
    [ "$(grep -c -- "$1" "$scratch/err" || true)" -eq 1 ] || fail "not said once: \"$1\" in: $(cat "$scratch/err")"
}

case "$name" in
    link-for-replays-folder)
        [ -L "$work/replays" ] || fail "the link in the replays folder's place is gone"
        said_once "replays is a link, not a folder of the game's own: no replay is kept" ;;
    link-for-*)
        [ -f "$place" ] && [ ! -L "$place" ] || fail "${file_of[$kind]} is not a file of the game's own"
        said_once "${file_of[$kind]} was a link; a file of the game's own took its place" ;;
    pipe-for-*) [ -p "$place" ] || fail "the pipe is gone" ;;
    folder-for-*) [ -d "$place" ] && [ -z "$(ls -A "$place")" ] || fail "the folder changed" ;;
    *)
        [ "$(stat -c %a "$place")" = "${mode#0}" ] || [ "$(stat -c %a "$place")" = 0 ] || fail "its mode changed"
        chmod u+r "$place"
        [ "$(sha256sum < "$place")" = "$kept" ] || fail "${file_of[$kind]} was written over"
        refusal=${refusal_of[$kind]}
        [ "${mode:-}" = 0000 ] && refusal=${unreadable_of[$kind]:-$refusal}
        said_once "$refusal" ;;
esac
echo "$name: played and quit cleanly, nothing written through"
