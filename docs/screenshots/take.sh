#!/usr/bin/env bash
# Retakes the screenshots of the README and docs/ with the scenario runner
# (needs a build and ImageMagick's convert).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/../.."
cd "$here"
for script in screenshots.scn first-steps.scn options.scn; do
    "$top/build/vorn-scenario" --data "$top/build/data" "$script"
done
for picture in *.bmp; do
    convert "$picture" "${picture%.bmp}.png"
    rm "$picture"
done
# The page on a phone, from the browser build (tools/dev web), when there is one.
if [ -f "$top/build-web/index.html" ]; then
    node "$here/take-phone.js" chromium "$top/build-web"
fi
