#!/usr/bin/env bash
# The real-window figures side by side, in one run: the classic SDL 1.2 and
# sdl12-compat under Xvfb on a 1080p screen (title and a game left alone) and
# on a 4K one (title), then sdl12-compat on Wayland (weston) when weston is
# there. Not a test: the table of docs/performance.md comes from here.
#
#   compare-sdl.sh PROGRAM PROBE SDL12_COMPAT_DIR [DATA_DIR]
set -euo pipefail
program=$1
probe=$2
compat=$3
data=${4:-}
here=$(dirname "$0")
for screen in 1920x1080 3840x2160; do
    game=1
    [ "$screen" = 1920x1080 ] || game=0
    for library in "" "$compat"; do
        MEASURE_SCREEN=$screen MEASURE_SDL=$library MEASURE_GAME=$game \
            "$here/measure-real-window.sh" "$program" "$probe" $data
        echo
    done
done
if command -v weston > /dev/null; then
    "$here/measure-wayland.sh" "$program" "$compat" $data
fi
