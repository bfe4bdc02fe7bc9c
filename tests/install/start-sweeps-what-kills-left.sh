#!/usr/bin/env bash
# The game's start sweeps away the temporary files that games killed in the
# middle of a write left, in every folder it writes (the player's folder, the
# replays, the unpacked pictures' folders, the settings' folder), and keeps
# every other file, however alike its name.
#
#   start-sweeps-what-kills-left.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
settings="$HOME/.config/vorn"
mark=.vorn-new-
left=("$player/.highscore.vrn${mark}Ab12Cd" "$player/.ach.vrn${mark}000000"
      "$player/replays/.2024-05-01-140210-9.vrnreplay${mark}Zz9Yy8"
      "$player/sprites/ach/p2/.3.vrn.un${mark}Qw12Er" "$settings/.settings.ini${mark}Xc34Vb")
kept=("$player/notes${mark}Ab12Cd" "$player/.highscore.vrn${mark}Ab12C" "$settings/.settings.ini-Ab12Cd"
      "$player/replays/.x.vrnreplay${mark}Ab12Cd.bak")
for file in "${left[@]}" "${kept[@]}"; do
    mkdir -p "$(dirname "$file")"
    echo "not whole" > "$file"
done

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/vorn" --data "$build/data" &
game=$!
wait_for_start "$game"
kill -TERM "$game"
wait "$game" || fail "the game did not quit cleanly"
for file in "${left[@]}"; do [ ! -e "$file" ] || fail "left after the start: $file"; done
for file in "${kept[@]}"; do [ "$(cat "$file")" = "not whole" ] || fail "removed or changed: $file"; done
echo "the start swept ${#left[@]} temporary files and kept ${#kept[@]} look-alikes"
