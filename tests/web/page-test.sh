#!/usr/bin/env bash
# The page in headless Chromium (page-test.js), against the title as the
# desktop's runner draws it.
#   page-test.sh DESKTOP_RUNNER DATA PAGE_FOLDER CHROMIUM
set -euo pipefail
runner="$1" data="$2" page="$3" chromium="$4"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Two frames in, the title is whole, with what a new player sees over it:
# the hint and the offer of First steps.
printf 'lessons-file lessons.txt\nframes 2\nscreenshot-shown %s/title.bmp\n' "$scratch" > "$scratch/title.scn"
"$runner" --data "$data" "$scratch/title.scn"
exec node "$(dirname "$0")/page-test.js" "$chromium" "$page" "$scratch/title.bmp"
