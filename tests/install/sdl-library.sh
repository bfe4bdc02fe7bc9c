# Which SDL 1.2 a window test runs the game on. By default the one the build
# loads; with VORN_SDL=sdl12-compat, sdl12-compat, taken from
# VORN_COMPAT_SDL_DIR: the folder of its libSDL-1.2.so.0, with SDL2's library
# beside it or one folder up (Debian's packages unpacked). Without that
# folder the test is skipped (exit code 77).

use_sdl_library() {
    sdl_library=${VORN_SDL:-as-built}
    [ "$sdl_library" = sdl12-compat ] || return 0
    if [ -z "${VORN_COMPAT_SDL_DIR:-}" ] || [ ! -e "$VORN_COMPAT_SDL_DIR/libSDL-1.2.so.0" ]; then
        echo "skipped: VORN_COMPAT_SDL_DIR names no sdl12-compat"
        exit 77
    fi
    compat_dir=$(cd "$VORN_COMPAT_SDL_DIR" && pwd -P)
    export LD_LIBRARY_PATH="$compat_dir:$compat_dir/..${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
}

# Fails unless the running game (a PID) has loaded sdl12-compat when the test
# asked for it.
check_sdl_library() {
    [ "$sdl_library" = sdl12-compat ] || return 0
    grep -q "$compat_dir/libSDL-1.2" "/proc/$1/maps" || fail "the game did not load sdl12-compat from $compat_dir"
}
