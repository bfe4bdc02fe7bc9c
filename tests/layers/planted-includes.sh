#!/usr/bin/env bash
# The layer check itself: each case plants one include (or two, joined by
# "+") in a tiny tree of empty headers and asks tools/check-layers.sh
# whether it keeps to the layers.
#
#   tests/layers/planted-includes.sh CHECK
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# The file that includes, the header it includes, and whether the check passes.
cases=(
    "src/game/Game.cpp        base/Clock.h         passes"
    "src/base/Clock.cpp       board/Geometry.h     passes"
    "src/app/Shell.cpp        game/Game.h          passes"
    "src/main.cpp             replay/Watch.h       passes"
    "src/grid/Tile.cpp        Tile.h               passes"
    "tools/scenario/Run.cpp   app/Shell.h          passes"
    "tools/assetgen/Art.cpp   board/Geometry.h     passes"
    "src/gfx/Place.cpp        game/Game.h          fails"
    "src/balls/Ball.cpp       app/Shell.h          fails"
    "src/base/Pointer.cpp     game/Game.h          fails"
    "src/board/Geometry.h     base/Clock.h         fails"
    "src/platform/Options.cpp gfx/Place.h          fails"
    "src/game/Game.cpp        scenario/Json.h      fails"
    "src/game/Game.cpp        Json.h               fails"
    "tools/assetgen/Art.cpp   game/Game.h          fails"
    "src/app/Shell.cpp        input/Door.h         passes"
    "src/input/Door.cpp       game/Game.h          passes"
    "src/input/Door.cpp       app/Shell.h          fails"
    "src/overlay/Help.cpp     input/Input.h        passes"
    "src/app/Shell.cpp+src/overlay/Help.cpp overlay/Stack.h+app/Shell.h fails"
    "src/app/Shell.cpp+src/replay/Play.cpp  replay/Play.h+overlay/Stack.h passes"
    "src/game/Game.cpp+src/menu/Menu.cpp    menu/Menu.h+game/Game.h passes"
    "server/Api.cpp           game/Game.h          passes"
    "server/Api.cpp           Store.h              passes"
    "server/Verify.cpp        Headless.h           passes"
    "server/Api.cpp           Missing.h            fails"
    "server/Api.cpp           monkey/Guided.h      fails"
    "src/game/Game.cpp        server/Store.h       fails"
    "src/game/Game.cpp        Store.h              fails"
)

failures=0
for entry in "${cases[@]}"; do
    read -r files headers expected <<<"$entry"
    rm -rf "${tree:?}"/*
    for folder in app base board game gfx grid input menu overlay platform replay; do mkdir -p "$tree/src/$folder"; done
    touch "$tree/src/grid/Tile.h"
    mkdir -p "$tree/server" "$tree/tools/scenario"
    touch "$tree/server/Store.h" "$tree/tools/scenario/Headless.h"
    IFS=+ read -r -a fileList <<<"$files"
    IFS=+ read -r -a headerList <<<"$headers"
    for i in "${!fileList[@]}"; do
        mkdir -p "$tree/$(dirname "${fileList[$i]}")"
        echo "#include \"${headerList[$i]}\"" >>"$tree/${fileList[$i]}"
    done
    file="$files"
    header="$headers"
    if "$check" "$tree" >/dev/null 2>&1; then outcome=passes; else outcome=fails; fi
    if [ "$outcome" != "$expected" ]; then
        echo "$file including $header: the check $outcome, expected: it $expected" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "${#cases[@]} planted includes judged right"
exit "$failures"
