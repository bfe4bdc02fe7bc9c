# Shared by the install checks: a scratch folder, the player's environment,
# and starting the installed game headless or in a real window.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A fresh folder removed when the script ends.
make_scratch() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-install-XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
}

# Runs the command given until it succeeds, for five seconds at most; its
# status is the last run's.
eventually() {
    for _ in $(seq 1 50); do "$@" && return 0; sleep 0.1; done
    "$@"
}

# The player's home and data folder, inside the scratch folder.
use_scratch_home() {
    export HOME="$scratch/home"
    export XDG_DATA_HOME="$scratch/home/data"
    unset VORN_DATA XDG_CONFIG_HOME
    mkdir -p "$HOME"
    player="$XDG_DATA_HOME/vorn"
}

# The unpacked files below FOLDER (the player's folder when none is named).
unpacked_count() {
    find "${1:-$player}" -name '*.un' 2>/dev/null | wc -l
}

# Waits until the game has unpacked its 28 files below FOLDER (the player's
# folder when none is named): its four objects are built and it plays.
wait_for_unpacked() {
    local pid=$1 folder=${2:-$player}
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || fail "the game ended during start-up"
        [ "$(unpacked_count "$folder")" -ge 28 ] && return 0
        sleep 0.1
    done
    fail "the game did not start within 20 s"
}

# Waits until the game has unpacked its files, then a moment more for SDL to start.
wait_for_start() {
    wait_for_unpacked "$1"
    sleep 1
}

# Starts the program headless, lets it start, asks it to quit with SIGTERM and
# checks that it left cleanly: exit code 0 and no unpacked file behind.
run_headless() {
    local program=$1
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" &
    local pid=$!
    wait_for_start "$pid"
    kill -TERM "$pid"
    local code=0
    wait "$pid" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code after SIGTERM, expected 0"
    [ "$(unpacked_count)" -eq 0 ] || fail "unpacked files were left in $player"
}

# sha256 of every file under a folder, by path.
checksums() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# Two headless runs of the program with a short scripted game in between, in
# the player's folder: the best score must be kept, the player's folder must
# link the installed pictures, and nothing under the installed root may change.
check_score_kept() {
    local program=$1 runner=$2 root=$3 data=$4
    checksums "$root" > "$scratch/before"
    run_headless "$program"
    [ -L "$player/sprites/back.bmp" ] || fail "the player's folder does not link the installed pictures"
    "$runner" --workdir "$player" "$here/set-best-score.scn" || fail "the scripted game failed"
    run_headless "$program"
    [ "$(cat "$player/highscore.vrn")" = 4321 ] || fail "the best score was not kept"
    checksums "$root" > "$scratch/after"
    diff -u "$scratch/before" "$scratch/after" || fail "the game changed files under $root"
    [ -e "$data/sprites/back.bmp" ] || fail "no data at $data"
}

# An X server of the given size (WIDTHxHEIGHT) for this script, stopped at its
# end after the game and the window manager; DISPLAY names it. Xvfb picks a
# free display and writes its number to the given descriptor; it keeps its
# state when a client such as xdotool leaves (-noreset), rather than starting
# afresh while the game connects.
start_xvfb() {
    screen_width=${1%x*}
    screen_height=${1#*x}
    exec 3> "$scratch/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset > "$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    trap stop_window_tests EXIT
    for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$scratch/display")"
}

# Openbox on that X server, as a desktop's window manager would be.
start_window_manager() {
    openbox --sm-disable > "$scratch/openbox.log" 2>&1 &
    window_manager=$!
    timeout 20 "$probe" wait-manager || fail "openbox did not start"
}

# The longest a game in a window may run in a test: then it is killed, rather
# than left holding the test's output open after the test has failed.
game_time_limit=90

# Where start_window_game opens the window: the screen's top left corner; a
# script that sets it empty leaves the place to SDL and the window manager.
window_place=0,0

# Starts the game in a window, its command line given, with its output in
# $scratch/game.out and $scratch/game.err: the window at window_place, the
# pointer parked at the screen's bottom right corner, outside it. Sets game
# (its process) and window (its X window, titled $window_title, "Vorn" unless set).
start_window_game() {
    xdotool mousemove "$((screen_width - 1))" "$((screen_height - 1))"
    env ${window_place:+SDL_VIDEO_WINDOW_POS="$window_place"} SDL_AUDIODRIVER=dummy \
        timeout --kill-after=5 "$game_time_limit" "$@" > "$scratch/game.out" 2> "$scratch/game.err" &
    game=$!
    window=$(timeout 20 "$probe" find "${window_title:-Vorn}") || fail "no window titled ${window_title:-Vorn}"
}

# Waits until the game has ended by itself; its exit code must be 0.
wait_for_game_end() {
    timeout "${1:-20}" tail --pid="$game" -f /dev/null || fail "the game did not end"
    local code=0
    wait "$game" || code=$?
    game=
    [ "$code" -eq 0 ] || fail "exit code $code, expected 0: $(cat "$scratch/game.err")"
}

# Ends a game still running: asked to quit, then killed. Nothing here may
# stop a script's clean-up half way (set -e), so every step may fail.
stop_game() {
    [ -n "${game:-}" ] || return 0
    kill -TERM "$game" 2> /dev/null || true
    timeout 10 tail --pid="$game" -f /dev/null || pkill -KILL -P "$game" || true
    wait "$game" 2> /dev/null || true
    game=
}

# The end of a script with windows: the game before its display.
stop_window_tests() {
    stop_game
    [ -z "${window_manager:-}" ] || kill "$window_manager" 2> /dev/null || true
    kill "$xvfb" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$scratch"
}

# The colours the window shows for 16-bit pixels of the game, one line each.
shown_colours() {
    "$probe" colour "$@"
}

# The title's disc, in game pixels (x y width height): it flickers after 8 s,
# so checks of sharp blocks leave it out.
title_disc="126 202 161 161"

# Starts the game in a window of factor 3 (the largest whole factor a
# 3840 x 2160 screen holds), waits until it has started, and checks the
# window's size.
start_game_at_factor_three() {
    start_window_game "$build/vorn" --data "$build/data" --window --scale 3
    wait_for_start "$game"
    [ "$("$probe" size "$window")" = "1194 1674" ] || fail "the window is $("$probe" size "$window"), not 1194 1674"
}
