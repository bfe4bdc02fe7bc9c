#!/usr/bin/env bash
# Fails when a C++ file includes a header across the allowed direction:
# the rules never include the shell, the seams never include the rules,
# nothing in src/ includes the tools or the board server (server/), which
# stands above all of src/; and when two folders of the shell
# include each other, a circle that leaves neither below the other. Prints
# each such include.
#
#   tools/check-layers.sh [ROOT]     ROOT: the tree to check, this one by default
set -euo pipefail
root="${1:-$(dirname "$0")/..}"

# The folders of src/, the top layer first. A file may include the headers of
# its own layer and of the layers below it, never those of a layer above.
# src/main.cpp belongs to the shell, as a folder of its own: "main".
layers=(
    "main app online options overlay replay tutorial web"    # the shell around the game, its options, lessons, board server, browser part
    "input"                                                  # the one way in for every input, and the rules' door
    "achievements audio balls bonus game grid menu release"  # the rules
    "base"                                                   # the seams every rule uses
    "gfx"                                                    # pixels, pictures, the present step
    "platform"                                               # what the desktop asks of a program
    "board"                                                  # the board's facts, free of SDL
)
# Outside src/: a tool named here reaches only these folders of src/; every
# other tool and test may include anything in src/.
declare -A toolReach=([tools/assetgen]="board")
# server/, the board server, is a layer above src/: it reaches every folder of
# src/ (by folder), its own headers, and the scenario runner's headless start
# that it verifies games with (by name, from these folders).
serverNamedFrom=(server tools/scenario)

declare -A layerOf=()
for index in "${!layers[@]}"; do
    for folder in ${layers[$index]}; do layerOf[$folder]=$index; done
done

# The layer whose folders may not include each other both ways. The rules'
# may: their four long-lived objects reach one another by design.
readonly CircleFreeLayer=0
declare -A folderIncludes=()

crossings=0
cross() {
    echo "$1: includes \"$2\": $3" >&2
    crossings=$((crossings + 1))
}

# The folder of src/ that an include names ("game/Game.h": game), or "" for
# one named without a folder.
namedFolder() { [[ "$1" == */* ]] && echo "${1%%/*}" || echo ""; }

# $1: a file of src/ (relative to ROOT), $2: an include it makes.
checkSourceInclude() {
    local file="$1" header="$2" own folder
    own="${file#src/}"
    own="${own%%/*}"
    [[ "$own" == *.* ]] && own=main  # src/main.cpp
    folder="$(namedFolder "$header")"
    if [ -z "$folder" ]; then
        [ -f "$root/$(dirname "$file")/$header" ] || cross "$file" "$header" "not a header of src/"
    elif [ -z "${layerOf[$folder]+known}" ]; then
        cross "$file" "$header" "not a folder of src/'s layers"
    elif [ "${layerOf[$folder]}" -lt "${layerOf[$own]}" ]; then
        cross "$file" "$header" "$folder is a layer above $own"
    elif [ "$folder" != "$own" ] && [ "${layerOf[$own]}" -eq "$CircleFreeLayer" ] &&
        [ -z "${folderIncludes[$own>$folder]+seen}" ]; then
        folderIncludes[$own>$folder]="$file includes \"$header\""
    fi
}

# Each pair of the shell's folders that include each other, once.
checkCircles() {
    local edge from to
    for edge in "${!folderIncludes[@]}"; do
        from="${edge%%>*}"
        to="${edge#*>}"
        [[ "$from" < "$to" ]] || continue
        [ -n "${folderIncludes[$to>$from]+seen}" ] || continue
        echo "$from and $to include each other: ${folderIncludes[$edge]}, ${folderIncludes[$to>$from]}" >&2
        crossings=$((crossings + 1))
    done
}

# $1: a file of tools/ (relative to ROOT), $2: an include it makes.
checkToolInclude() {
    local file="$1" header="$2" tool folder
    tool="$(echo "$file" | cut -d/ -f1-2)"
    [ -n "${toolReach[$tool]+named}" ] || return 0
    folder="$(namedFolder "$header")"
    [ -n "$folder" ] && [ -n "${layerOf[$folder]+known}" ] || return 0
    [[ " ${toolReach[$tool]} " == *" $folder "* ]] || cross "$file" "$header" "$tool reaches only ${toolReach[$tool]}"
}

# $1: a file of server/ (relative to ROOT), $2: an include it makes.
checkServerInclude() {
    local file="$1" header="$2" folder from
    folder="$(namedFolder "$header")"
    if [ -n "$folder" ]; then
        [ -n "${layerOf[$folder]+known}" ] || cross "$file" "$header" "server/ reaches only the folders of src/"
        return 0
    fi
    for from in "${serverNamedFrom[@]}"; do [ -f "$root/$from/$header" ] && return 0; done
    cross "$file" "$header" "not a header of ${serverNamedFrom[*]}"
}

while IFS= read -r -d '' path; do
    file="${path#"$root"/}"
    while IFS= read -r header; do
        case "$file" in
            src/*) checkSourceInclude "$file" "$header" ;;
            tools/*) checkToolInclude "$file" "$header" ;;
            server/*) checkServerInclude "$file" "$header" ;;
        esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")
done < <(find "$root/src" "$root/tools" "$root/server" \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)

checkCircles

if [ "$crossings" -gt 0 ]; then
    echo "$crossings includes cross the layers (tools/check-layers.sh)" >&2
    exit 1
fi
echo "every include keeps to the layers"
