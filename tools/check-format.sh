#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the code's style
# (.clang-format), naming each place; `tools/dev format` mends them.
#
#   tools/check-format.sh [ROOT]     ROOT: the tree to check, this one by default
# CLANG_FORMAT names the formatter (clang-format by default). Without one the
# check is skipped (exit 77): `tools/dev test` installs it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null; then
    echo "skipped: no $formatter" >&2
    exit 77
fi
# In a clone, its files and the new ones not yet added; else every C++ file.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find src tools tests \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
"$formatter" --dry-run -Werror "${files[@]}"
echo "${#files[@]} C++ files as .clang-format writes them"
