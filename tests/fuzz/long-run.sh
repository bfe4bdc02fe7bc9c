#!/usr/bin/env bash
# The long run of the fuzz targets: every target at once, each until SECONDS
# have passed or RUNS inputs were tried, whichever comes first, with the
# limits of the short runs (run-target.sh). Each target's log, findings and
# figures go to OUT/<target>/. At the end, or whenever asked with --table,
# one line a target: the inputs tried, the edges covered, the inputs a
# second, the findings and the time it ran.
#
#   long-run.sh FUZZ-BIN-DIR OUT SECONDS RUNS [TARGET...]
#   long-run.sh --table OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The figures of libFuzzer's last status line: "#RUNS ... cov: EDGES ... exec/s: RATE".
last_status() { { grep -aE '^#[0-9]+' "$1" 2> /dev/null || true; } | tail -n 1; }
field() { sed -n "s|.*$1: \([0-9]*\).*|\1|p" <<< "$2"; }

table() {
    local out=$1 dir
    printf '%-16s %12s %8s %9s %9s %10s  %s\n' target executions edges exec/s findings 'wall (s)' state
    for dir in "$out"/*/; do
        local name status line findings wall state
        name=$(basename "$dir")
        line=$(last_status "$dir/log")
        findings=$(find "$dir/findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
            -o -name 'oom-*' \) 2> /dev/null | wc -l)
        if [ -f "$dir/wall" ]; then
            wall=$(cat "$dir/wall")
            state=$([ "$(cat "$dir/status")" -eq 0 ] && echo done || echo failed)
        else
            wall=$(($(date +%s) - $(cat "$dir/started")))
            state=running
        fi
        printf '%-16s %12s %8s %9s %9s %10s  %s\n' "$name" "$(sed -n 's/^#\([0-9]*\).*/\1/p' <<< "$line")" \
            "$(field cov "$line")" "$(field exec/s "$line")" "$findings" "$wall" "$state"
    done
}

if [ "${1:-}" = --table ]; then
    table "$2"
    exit 0
fi
bin=$1
out=$2
seconds=$3
runs=$4
shift 4
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for target in "$bin"/vorn-fuzz-*; do names+=("${target##*/vorn-fuzz-}"); done
fi

for name in "${names[@]}"; do
    dir=$out/$name
    rm -rf "$dir"
    mkdir -p "$dir"
    date +%s > "$dir/started"
    (
        status=0
        "$here/run-target.sh" "$bin/vorn-fuzz-$name" "$here/corpus/$name" "$here/large/$name" "$dir/findings" \
            "$seconds" "$runs" "$dir/log" > "$dir/result" 2>&1 || status=$?
        echo $(($(date +%s) - $(cat "$dir/started"))) > "$dir/wall"
        echo "$status" > "$dir/status"
    ) &
done
wait
table "$out"
failed=0
for name in "${names[@]}"; do
    [ "$(cat "$out/$name/status")" -eq 0 ] || { cat "$out/$name/result" >&2; failed=1; }
done
exit "$failed"
