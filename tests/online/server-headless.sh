#!/usr/bin/env bash
# The game and a real board server on the loopback, headless: the player's
# name asked once (a short name and a taken one answered in words), the key
# kept in player.key readable by the player alone and printed nowhere;
# today's game dealing the same first board in two player folders, and the
# same board from the date alone with no server; a New game dealt on a
# ticket taken beforehand; a server that is down leaving the game to play
# on, unranked, and saying why.
#
#   server-headless.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
build=$1
. "$here/../server/lib.sh"

make_scratch
start_server boards --db "sqlite:$scratch/boards.sqlite"

# A player's folder of its own: the game's data and nothing of a player's.
player_folder() {
    rm -rf "${scratch:?}/$1"
    cp -r "$build/data" "$scratch/$1"
}

# run NAME FOLDER: the script $scratch/NAME.scn (its @SERVER@ the server's
# address) in the player's folder; its output in $scratch/NAME.out.
run() {
    sed "s|@SERVER@|$boards_url|g" "$here/$1.scn" > "$scratch/$1.scn"
    "$build/vorn-scenario" --workdir "$scratch/$2" "$scratch/$1.scn" > "$scratch/$1.out" 2>&1 ||
        fail "$1: $(cat "$scratch/$1.out")"
}

# The first board and the kinds of its first balls, as the last dump of a script's output
# shows them.
first_board() {
    python3 -c 'import json, sys
text = open(sys.argv[1]).read()
state = json.loads(text[text.index("{"):])
balls = [[ball["kind"] for ball in column] for column in state["release"]["balls"]]
print(json.dumps([state["grid"]["kinds"], balls]))' "$scratch/$1.out"
}

player_folder first
run joins-and-plays-today first
key_file="$scratch/first/player.key"
[ "$(stat -c %a "$key_file")" = 600 ] || fail "player.key has mode $(stat -c %a "$key_file"), not 600"
key=$(head -n 1 "$key_file")
[ -n "$key" ] || fail "player.key holds no key"

player_folder second
run joins-with-a-taken-name second
[ "$(first_board joins-and-plays-today)" = "$(first_board joins-with-a-taken-name)" ] ||
    fail "today's game dealt two first boards in two player folders"

player_folder offline
run todays-board-without-a-server offline
[ "$(first_board joins-and-plays-today)" = "$(first_board todays-board-without-a-server)" ] ||
    fail "today's board from the date alone is not the day's ticket's"

run known-player-plays-on-a-ticket first

player_folder unreachable
run plays-on-with-the-server-down unreachable
[ ! -e "$scratch/unreachable/player.key" ] || fail "a player.key was written without a server"

for out in "$scratch"/*.out "$scratch"/*.log; do
    ! grep -qF "$key" "$out" || fail "the player's key is printed in $(basename "$out")"
done
echo "the name asked once, today's board shared, tickets dealt, the server's absence said"
