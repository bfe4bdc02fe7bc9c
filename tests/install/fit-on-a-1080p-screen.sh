#!/usr/bin/env bash
# The game from the build tree in a real window under Xvfb on a 1920 x 1080
# screen, the most common desktop, where no whole factor but 1 fits: the
# window fits the screen's free area at 1.74x (693 x 972), sharp: compared
# with the frame of a window of factor 1, each window pixel inside a game
# pixel is that pixel and each across an edge lies between the two or four
# it covers. The pointer moved onto the first window column mapped to New
# game's box lights it, the column before does not. F11 fills the screen's
# height (770 x 1080 from (575, 0), black either side), as sharp, and a
# click there lands on the game pixel it shows: just left of New game
# nothing, on its first column a game. --scale 3, too large for the screen,
# says so in one line and fits.
#
#   fit-on-a-1080p-screen.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
use_scratch_home
cd "$scratch"

start_xvfb 1920x1080

# Game pixel (100, 100): the title's sky.
title_sky=$(shown_colours 0x30EA)
frame_corner=$(shown_colours 0x6972)
black="0 0 0"

# The window pixel, across or down, under the centre of a game pixel, for a
# picture of SHOWN window pixels from OFFSET over the frame's LENGTH: the
# game's own mapping (base/Pointer), which maps back to that game pixel.
window_axis() {
    local game=$1 shown=$2 offset=$3 length=$4
    echo $((offset + (2 * game + 1) * shown / (2 * length)))
}

# The first window pixel the game maps into game pixel GAME: the smallest
# whose centre lies in it. The one before it maps to the game pixel before.
first_window_pixel() {
    local game=$1 shown=$2 offset=$3 length=$4
    echo $((offset + (2 * game * shown - length + 2 * length - 1) / (2 * length)))
}

start_game() {
    start_window_game "$build/vorn" --data "$build/data" "$@"
    wait_for_start "$game"
}

# The game draws its pointer into the frame: each picture compared below is
# taken with it over the title's disc, which the comparisons leave out.
# sdl12-compat hears no motion until the pointer has entered the new
# window, so the pointer comes from the pixel beside.
park_pointer() {
    xdotool mousemove "$(($1 + 1))" "$2"
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.5
}

# The frame itself, from a window of factor 1.
start_game --scale 1
park_pointer 150 220
"$probe" shot "$window" "$scratch/frame.ppm" 1 $title_disc || fail "no picture of the frame"
"$probe" close "$window"
wait_for_game_end

# The screen's fit: 1.74x, at least the 893 rows of 1.6x, and sharp: each
# window pixel inside a game pixel is that pixel, each across an edge a mix
# of the pixels it covers.
start_game
size=$("$probe" size "$window")
[ "$size" = "693 972" ] || fail "the window is $size, not 693 972"
park_pointer "$(window_axis 150 693 0 398)" "$(window_axis 220 972 0 558)"
counts=$("$probe" fitted "$window" "$scratch/frame.ppm" 0 0 693 972 $title_disc) || fail "the window is not the frame fitted sharp"
read -r solid mixed <<< "$counts"
[ "$solid" -gt 0 ] && [ "$mixed" -gt 0 ] || fail "the window has $solid solid and $mixed mixed pixels"
[ "$("$probe" pixel "$window" 692 971)" = "$frame_corner" ] || fail "the window's last pixel is not the frame's"

# New game's box starts at game column 43 (rows 463 to 518): the highlight
# goes with the pointer over column 42, beside it, and comes back on 43.
row=$(window_axis 490 972 0 558)
on_box=$(first_window_pixel 43 693 0 398)
left_of_box=$((on_box - 1))
new_game() { "$probe" pixel "$window" "$(window_axis 70 693 0 398)" "$row"; }
not_lit=$(new_game)
xdotool mousemove "$on_box" "$row"
eventually eval '[ "$(new_game)" != "$not_lit" ]' || fail "the pointer at window column $on_box, game column 43, did not light New game"
lit=$(new_game)
xdotool mousemove "$left_of_box" "$row"
eventually eval '[ "$(new_game)" = "$not_lit" ]' || fail "the pointer at window column $left_of_box, game column 42, left New game lit"
xdotool mousemove "$on_box" "$row"
eventually eval '[ "$(new_game)" = "$lit" ]' || fail "the pointer back at window column $on_box did not light New game again"

# Full screen: the picture fills the height, 1080 rows, centred on black.
on_screen() { [ "$("$probe" pixel root "$1" "$2")" = "$3" ]; }
in_full_screen() {
    on_screen "$(window_axis 100 770 575 398)" "$(window_axis 100 1080 0 558)" "$title_sky" &&
        on_screen 1344 1079 "$frame_corner" && on_screen 574 540 "$black" && on_screen 1345 540 "$black" &&
        on_screen 0 0 "$black" && on_screen 1919 1079 "$black" && ! on_screen 575 0 "$black"
}
xdotool windowfocus --sync "$window"
xdotool key F11
eventually in_full_screen || fail "full screen does not show the picture 770 x 1080 from (575, 0): sky $("$probe" pixel root "$(window_axis 100 770 575 398)" "$(window_axis 100 1080 0 558)"), corner $("$probe" pixel root 1344 1079), left of it $("$probe" pixel root 574 540)"
# sdl12-compat sends no pointer motion in full screen under Xvfb once the
# switch is made (X's pointer moved by xdotool is not heard): the picture
# and the clicks at a fractional factor are checked on the classic library.
case "${LD_LIBRARY_PATH:-}" in
    *sdl12-compat*)
        "$probe" close "$window"
        wait_for_game_end
        echo "fit on a 1080p screen on sdl12-compat: the window 693 x 972 (1.74x) sharp, the pointer on the game pixel shown, full screen 770 x 1080"
        exit 0
        ;;
esac
park_pointer "$(window_axis 150 770 575 398)" "$(window_axis 220 1080 0 558)"
"$probe" fitted root "$scratch/frame.ppm" 575 0 770 1080 $title_disc > /dev/null || fail "the full screen is not the frame fitted sharp"

# A click just left of New game's box does nothing; one on its first column starts a game.
bonus_bar=$(shown_colours 0x1083)
panel() { "$probe" pixel root "$(window_axis 200 770 575 398)" "$(window_axis 500 1080 0 558)"; }
title_panel=$(panel)
full_row=$(window_axis 490 1080 0 558)
full_on_box=$(first_window_pixel 43 770 575 398)
xdotool mousemove $((full_on_box - 1)) "$full_row" click 1
sleep 1
[ "$(panel)" = "$title_panel" ] || fail "a click on game column 42, left of New game, changed the title: $title_panel to $(panel)"
xdotool mousemove "$full_on_box" "$full_row" click 1
eventually eval '[ "$(panel)" = "$bonus_bar" ]' || fail "a click on game column 43, New game's edge, did not start a game: $(panel)"
"$probe" close "$window"
wait_for_game_end

# A factor too large for this screen: one line says so, and the window fits.
start_game --window --scale 3
[ "$("$probe" size "$window")" = "693 972" ] || fail "--scale 3 gives $("$probe" size "$window"), not the fit"
told=$(grep -c "larger than the screen" "$scratch/game.err" || true)
[ "$told" -eq 1 ] || fail "--scale 3 was told $told times: $(cat "$scratch/game.err")"
grep -qx "vorn: A window of factor 3 (1194 x 1674) is larger than the screen (1920 x 1080); it fits the screen at 1.7x instead." \
    "$scratch/game.err" || fail "the message is: $(cat "$scratch/game.err")"
"$probe" close "$window"
wait_for_game_end
echo "fit on a 1080p screen: the window 693 x 972 (1.74x), full screen 770 x 1080, the pointer on the game pixel shown, --scale 3 told and fitted"
