#!/usr/bin/env bash
# The game and a real board server on the loopback, headless: the player's
# name asked once (a short name and a taken one answered in words), the key
# kept in player.key readable by the player alone and printed nowhere;
# today's game dealing the same first board in two player folders, and the
# same board from the date alone with no server; a New game dealt on a
# ticket taken beforehand; a server that is down leaving the game to play
# on, unranked, and saying why; a ranked game sent at game over and shown
# with its verified total and rank; a game the server could not take kept
# in unsent/ and sent at the next start.
#
#   server-headless.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
build=$1
. "$here/../server/lib.sh"

# A ball called every 800 ms (24 frames) fills the columns well within ten
# minutes of play.
readonly CallEvery=24
readonly MostFrames=18000
# Looks for the server's answers after a game: its verdict comes within this.
readonly MostSettles=60

make_scratch
start_server boards --db "sqlite:$scratch/boards.sqlite"
# Games played headless at full speed are older than their tickets only on
# a clock that runs a thousand times as fast; its dates are not today's.
start_server fast --db "sqlite:$scratch/fast.sqlite" --clock-rate 1000 --workers 2 --most-tickets 20

# Lines of a script: the calls until game over, the looks for answers.
repeated() { for ((i = 0; i < $1; ++i)); do printf '%b\n' "$2"; done; }
calls="call-until-game-over $CallEvery $MostFrames"
settles=$(repeated "$MostSettles" 'online-wait\nframes 1')

# A player's folder of its own: the game's data and nothing of a player's.
player_folder() {
    rm -rf "${scratch:?}/$1"
    cp -r "$build/data" "$scratch/$1"
}

# run NAME FOLDER [SERVER]: the script $scratch/NAME.scn (its @SERVER@ the
# server's address, @CALLS@ and @SETTLE@ the lines above) in the player's
# folder, each game recorded as the game records it; its output in
# $scratch/NAME.out.
run() {
    local url=${3:-$boards_url}
    python3 - "$here/$1.scn" "$scratch/$1.scn" "$url" "$calls" "$settles" << 'SCRIPT'
import sys
source, target, url, calls, settles = sys.argv[1:]
text = open(source).read().replace("@SERVER@", url).replace("@CALLS@", calls).replace("@SETTLE@", settles)
open(target, "w").write(text)
SCRIPT
    "$build/vorn-scenario" --workdir "$scratch/$2" --replays "$scratch/$2-replays" "$scratch/$1.scn" \
        > "$scratch/$1.out" 2>&1 || fail "$1: $(cat "$scratch/$1.out")"
}

# A field of the last dump of a script's output, by its path ("game.totalScore").
dumped() {
    python3 -c 'import json, sys
text = open(sys.argv[1]).read()
value = json.loads(text[text.index("{"):])
for name in sys.argv[2].split("."): value = value[name]
print(value)' "$scratch/$1.out" "$2"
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

player_folder ranked
run plays-a-ranked-game ranked "$fast_url"
total=$(dumped plays-a-ranked-game game.totalScore)
line=$(dumped plays-a-ranked-game overlays.gameOver.online)
[ "$line" = "verified: $total, rank 1 of all time" ] || fail "the card says \"$line\" of a game of $total"
[ -z "$(ls -A "$scratch/ranked/unsent")" ] || fail "a game sent is still kept in unsent/"

run keeps-a-game-the-server-cannot-take ranked "$fast_url"
[ "$(ls "$scratch/ranked/unsent" | wc -l)" = 1 ] || fail "the game the server could not take is not in unsent/"
run sends-the-kept-game-at-the-next-start ranked "$fast_url"
line=$(dumped sends-the-kept-game-at-the-next-start overlays.online.notice)
[[ "$line" == "A game kept from before: verified: "*", rank "*" of all time" ]] || fail "the kept game: \"$line\""
[ -z "$(ls -A "$scratch/ranked/unsent")" ] || fail "the kept game is still in unsent/ once sent"

for out in "$scratch"/*.out "$scratch"/*.log; do
    ! grep -qF "$key" "$out" || fail "the player's key is printed in $(basename "$out")"
done
echo "the name asked once, today's board shared, tickets dealt, games sent and ranked, kept when they could not go"
