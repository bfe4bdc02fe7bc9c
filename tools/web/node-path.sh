#!/usr/bin/env bash
# The folder of Debian's Node modules that emcc needs (acorn, from
# node-acorn): the machine's node may be another than Debian's and not look
# there by itself. Prints it.
set -euo pipefail
# awk reads the whole list: a reader that stopped at the first match would
# leave dpkg writing into a closed pipe, which pipefail takes as a failure.
acorn=$(dpkg -L node-acorn | awk '/\/acorn\/package\.json$/ && !found { print; found = 1 }')
dirname "$(dirname "$acorn")"
