#!/usr/bin/env bash
# Runs one fuzz target for a while on its corpus, under the sanitizers it is
# built with, and fails on any finding: a crash or sanitizer report, a leak,
# an input that takes over a second, or a run past 256 MB of memory. The
# input that did it is kept in FINDINGS and its path printed. The corpus in
# the repository is only read; what the run adds goes to a scratch folder.
# The large inputs (LARGE/*.gz: files at and past the readers' limits, kept
# packed, twice for the largest) are each run once first, never mutated: at their size every
# mutation would cost as much as a hundred small ones.
#
#   run-target.sh TARGET CORPUS LARGE FINDINGS SECONDS [RUNS] [LOG]
#
# With RUNS, the run also ends after that many inputs; with LOG, libFuzzer's
# output goes there instead of to standard error.
set -euo pipefail
# Absolute paths: a target enters its scratch folder before it reads them.
target=$(realpath -m "$1")
corpus=$(realpath -m "$2")
large=$(realpath -m "$3")
findings=$(realpath -m "$4")
seconds=$5
runs=${6:--1}
log=${7:-/dev/stderr}
readonly TimeoutSeconds=1 MostMegabytes=256

# Every input is written to a file and read back: in memory, where there is
# a place for it, the disk does not set the pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$findings"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
grown=$scratch/grown
mkdir "$grown"
touch "$scratch/started"
mkdir "$scratch/large"
# Unpacked once per ".gz" its name ends in: a packed picture stays packed.
for packed in "$large"/*.gz; do
    [ -e "$packed" ] || continue
    name=$(basename "$packed" .gz)
    gunzip -c "$packed" > "$scratch/large/$name"
    while [[ $name == *.gz ]]; do
        gunzip -c "$scratch/large/$name" > "$scratch/large/${name%.gz}"
        rm "$scratch/large/$name"
        name=${name%.gz}
    done
done
# AddressSanitizer holds freed memory back for a while to catch late uses;
# its default 256 MB of it alone would pass the memory limit after a few
# large files, whatever the reader holds itself.
readonly QuarantineMegabytes=64
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:quarantine_size_mb=$QuarantineMegabytes"
limits=(-timeout="$TimeoutSeconds" -rss_limit_mb="$MostMegabytes" -artifact_prefix="$findings/" -close_fd_mask=1)
status=0
failed=
for input in "$scratch"/large/*; do
    [ -e "$input" ] || continue
    "$target" "${limits[@]}" "$input" 2>> "$log" || { status=$?; failed="$large/$(basename "$input").gz*"; break; }
done
if [ "$status" -eq 0 ]; then
    "$target" "$grown" "$corpus" "${limits[@]}" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
        2>> "$log" || status=$?
fi
found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) -newer "$scratch/started" | sort)
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "FAIL $(basename "$target") (exit $status): the input that did it:" >&2
    for f in $found; do echo "  $f" >&2; done
    [ -z "$failed" ] || echo "  $failed (packed)" >&2
    [ -n "$found$failed" ] || echo "  (none kept; see the output above)" >&2
    exit 1
fi
echo "$(basename "$target"): no finding in $seconds s"
