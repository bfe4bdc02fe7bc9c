#!/usr/bin/env bash
# The signs over the game in a real window under Xvfb on a 3840 x 2160
# screen, where the window takes factor 3: the PAUSED sign comes with "p" and
# goes with it again, each of its game pixels a sharp 3 x 3 block, and a
# volume key's level shows and goes by itself 1.5 s later.
#
#   signs-in-window.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"

start_xvfb 3840x2160

# The signs' frames are drawn in the cabinet's neon. Game pixel (199, 246)
# is on the top edge of the PAUSED sign, (199, 96) on the volume level's:
# in the window of factor 3 at (597, 738) and (597, 288).
neon=$("$probe" colour 0xB31F)
paused_edge="597 738"
level_edge="597 288"

start_game_at_factor_three
xdotool windowfocus --sync "$window"

shows() { [ "$("$probe" pixel "$window" $1 $2)" = "$neon" ]; }
wait_shown() { for _ in $(seq 1 50); do shows "$1" "$2" && return 0; sleep 0.1; done; return 1; }
wait_gone() { for _ in $(seq 1 50); do shows "$1" "$2" || return 0; sleep 0.1; done; return 1; }

# A game in play, then paused: the sign over the frozen frame, sharp.
xdotool key Return
sleep 1
shows $paused_edge && fail "the PAUSED sign shows before the pause"
xdotool key p
wait_shown $paused_edge || fail "p did not show the PAUSED sign: $("$probe" pixel "$window" $paused_edge)"
"$probe" shot "$window" "$scratch/paused.ppm" 3 || fail "the PAUSED sign is not made of 3 x 3 blocks"
xdotool key p
wait_gone $paused_edge || fail "the PAUSED sign stayed after the pause ended"

# The volume level: shown at once, gone by itself.
xdotool key bracketleft
wait_shown $level_edge || fail "[ did not show the music level: $("$probe" pixel "$window" $level_edge)"
sleep 2
shows $level_edge && fail "the music level stayed 2 s after the key"

"$probe" close "$window"
timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
wait "$game" || fail "the game ended with an error"
echo "signs in the window of factor 3: PAUSED comes and goes with p, sharp; the level shows and goes by itself"
