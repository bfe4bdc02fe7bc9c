#!/usr/bin/env bash
# Every signal that asks a game to end (the terminal closing, SIGQUIT, SIGTERM,
# Ctrl-C) takes the clean quit: exit code 0 and none of the 28 unpacked
# pictures left in the player's folder.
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
echo "SIGHUP, SIGQUIT, SIGTERM and SIGINT: each a clean quit"
