#!/usr/bin/env bash
# Every signal that asks a game to end (the terminal closing, SIGQUIT, SIGTERM,
# Ctrl-C) takes the clean quit, in play and while the game is still
# starting: exit code 0 and none of the 28 unpacked pictures left in the
# player's folder.
#
#   quit-signals-leave-nothing.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
# No core file from SIGQUIT should the game not catch it.
ulimit -c 0

for signal in HUP QUIT TERM INT; do
    # A script's background jobs start with SIGINT and SIGQUIT ignored: give
    # the game the defaults a player's shell gives it.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        env --default-signal=HUP,INT,QUIT,TERM "$build/vorn" --data "$build/data" &
    game=$!
    wait_for_start "$game"
    kill -s "$signal" "$game"
    code=0
    wait "$game" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code after SIG$signal, expected 0"
    [ "$(unpacked_count)" -eq 0 ] || fail "SIG$signal left unpacked files in $player"
done
# The same signals while the game is still starting, as it unpacks its
# pictures (before SDL would have set handlers of its own): still a clean
# quit, nothing left.
for signal in TERM INT HUP QUIT; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        env --default-signal=HUP,INT,QUIT,TERM "$build/vorn" --data "$build/data" &
    game=$!
    # The first file being unpacked, or unpacked: the start is under way.
    # (A loop of its own, not over seq's words: making them takes longer
    # than the start.)
    polls=0
    until compgen -G "$player/sprites/*.un" > /dev/null || compgen -G "$player/sprites/.*.vorn-new-*" > /dev/null; do
        polls=$((polls + 1))
        [ "$polls" -lt 1000000 ] || fail "the game did not start unpacking"
    done
    kill -s "$signal" "$game"
    code=0
    wait "$game" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code after SIG$signal during the start, expected 0"
    [ "$(unpacked_count)" -eq 0 ] || fail "SIG$signal during the start left unpacked files in $player"
    [ -z "$(find "$player" -name '.*.vorn-new-*')" ] || fail "SIG$signal during the start left temporary files"
done
echo "SIGHUP, SIGQUIT, SIGTERM and SIGINT, in play and during the start: each a clean quit"
