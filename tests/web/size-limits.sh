#!/usr/bin/env bash
# The page's folder stays small enough to load quickly: at most 8 MB as it
# is served, at most 4 MB compressed with gzip.
#   size-limits.sh PAGE_FOLDER
set -euo pipefail
most_bytes=$((8 * 1024 * 1024))
most_gzip_bytes=$((4 * 1024 * 1024))
bytes=$(find "$1" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
gzip_bytes=$(tar -C "$1" -cf - . | gzip -9 | wc -c)
echo "page folder: $bytes bytes, $gzip_bytes gzip-compressed"
[ "$bytes" -le "$most_bytes" ] || { echo "more than $most_bytes bytes" >&2; exit 1; }
[ "$gzip_bytes" -le "$most_gzip_bytes" ] || { echo "more than $most_gzip_bytes bytes compressed" >&2; exit 1; }
