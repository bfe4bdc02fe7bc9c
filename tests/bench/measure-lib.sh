# What the measuring scripts share: sourced, not run, once a script has
# checked its arguments. The game's pid is $game, Xvfb's $xvfb, and $scratch
# the folder of the player's files and the display's number.

hertz=$(getconf CLK_TCK)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-measure-XXXXXX")
game=""
xvfb=""

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Times the main thread went to sleep or was put aside: each is a wake-up.
switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$1/task/$1/status"; }
milliseconds() { echo $(( $(date +%s%N) / 1000000 )); }
stop_game() { kill -TERM "$game"; wait "$game" || true; game=""; }
# Stops what is still running and removes the scratch folder: for a script's
# exit trap.
clean_up() { [ -z "$game" ] || stop_game; [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null; rm -rf "$scratch"; }

# CPU and wake-ups of the running game over $seconds, after 2 s to settle.
idle_figures() {
    sleep 2
    local cpu_before wake_before cpu_after wake_after
    cpu_before=$(ticks "$game"); wake_before=$(switches "$game")
    sleep "$seconds"
    cpu_after=$(ticks "$game"); wake_after=$(switches "$game")
    awk -v t=$(( cpu_after - cpu_before )) -v w=$(( wake_after - wake_before )) -v hz="$hertz" -v s="$seconds" \
        'BEGIN {printf "%.1f %% of a core over %d s, %d wake-ups a second", t * 100 / hz / s, s, w / s}'
}

# The median of the numbers on standard input, with how many and their range.
median_ms() {
    sort -n | awk '{t[NR] = $1} END {printf "%d ms (median of %d, %d to %d)", t[int((NR + 1) / 2)], NR, t[1], t[NR]}'
}

peak_memory() { awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$game/status"; }

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) and exports its DISPLAY;
# its pid is $xvfb.
start_xvfb() {
    exec 3> "$scratch/display"
    # -noreset: a desktop session does not reset its X server between programs.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset > /dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$scratch/display")"
}
