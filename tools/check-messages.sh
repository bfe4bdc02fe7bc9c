#!/usr/bin/env bash
# Fails when a C++ file of src/ prints on the terminal past printMessage
# (src/platform/Messages.cpp), which opens every line with "vorn: ". Only
# src/main.cpp writes standard output of its own: the answers to --help and
# --version. Prints each such line.
#
#   tools/check-messages.sh [ROOT]     ROOT: the tree to check, this one by default
set -euo pipefail
root="${1:-$(dirname "$0")/..}"

# Writing to standard error, or to either stream.
toErrors='\bstderr\b|\bstd::(cerr|clog)\b|\bperror[[:space:]]*\('
toEither="$toErrors"'|\bstdout\b|\bstd::cout\b|\b(std::)?(printf|puts|putchar)[[:space:]]*\('

found=0
while IFS= read -r -d '' path; do
    file="${path#"$root"/}"
    case "$file" in
        src/platform/Messages.cpp) continue ;;
        src/main.cpp) pattern="$toErrors" ;;
        *) pattern="$toEither" ;;
    esac
    if grep -nE "$pattern" "$path" | sed "s|^|$file:|" >&2; then found=$((found + 1)); fi
done < <(find "$root/src" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$found" -gt 0 ]; then
    echo "$found files print past printMessage (tools/check-messages.sh)" >&2
    exit 1
fi
echo "every line for the terminal goes through printMessage"
