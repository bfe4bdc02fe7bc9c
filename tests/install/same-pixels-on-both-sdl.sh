#!/usr/bin/env bash
# The game converts its frame for the window itself, so a player sees the
# same pixels on the classic SDL 1.2 and on sdl12-compat (SDL 1.2 over SDL 2),
# which widen colours each their own way: the title in a window of factor 1
# and of factor 3 on both, each picture shrunk to the frame, all four equal
# byte for byte (the disc, which flickers, left out). Each run names the SDL
# it was given (--version), so the two really differ.
#
#   same-pixels-on-both-sdl.sh BUILD_DIR PROBE COMPAT_DIR
# COMPAT_DIR holds sdl12-compat's libSDL-1.2.so.0 (tools/compat-sdl.sh); the
# test is skipped (77) without it.
set -euo pipefail
build=$1
probe=$2
compat=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

if [ ! -e "$compat/libSDL-1.2.so.0" ]; then
    echo "skipped: no sdl12-compat in $compat (tools/compat-sdl.sh $build fetches it)"
    exit 77
fi

# sdl12-compat counts its versions from 1.2.50 on; the classic one ended at 1.2.15.
FirstCompatVersion=50
sdl_patch() { "$@" "$build/vorn" --version | sed -n 's/.*(SDL 1\.2\.\([0-9]*\))$/\1/p'; }
classic=(env -u LD_LIBRARY_PATH)
over_sdl2=(env LD_LIBRARY_PATH="$compat")
classic_patch=$(sdl_patch "${classic[@]}")
compat_patch=$(sdl_patch "${over_sdl2[@]}")
[ -n "$classic_patch" ] && [ "$classic_patch" -lt "$FirstCompatVersion" ] ||
    fail "the classic run is on SDL 1.2.$classic_patch"
[ -n "$compat_patch" ] && [ "$compat_patch" -ge "$FirstCompatVersion" ] ||
    fail "the sdl12-compat run is on SDL 1.2.$compat_patch"

make_scratch
use_scratch_home
cd "$scratch"
start_xvfb 3840x2160

# The title on one SDL at one factor, shrunk to the frame.
take_shot() {
    local name=$1 scale=$2
    shift 2
    start_window_game "$@" "$build/vorn" --data "$build/data" --window --scale "$scale"
    wait_for_start "$game"
    "$probe" shot "$window" "$scratch/$name.ppm" "$scale" $title_disc || fail "no picture of the window ($name)"
    "$probe" close "$window"
    wait_for_game_end
}

take_shot classic-1 1 "${classic[@]}"
take_shot classic-3 3 "${classic[@]}"
take_shot compat-1 1 "${over_sdl2[@]}"
take_shot compat-3 3 "${over_sdl2[@]}"
for shot in classic-3 compat-1 compat-3; do
    cmp "$scratch/classic-1.ppm" "$scratch/$shot.ppm" || fail "$shot differs from classic-1"
done
echo "the same pixels on SDL 1.2.$classic_patch and sdl12-compat 1.2.$compat_patch, at factors 1 and 3"
