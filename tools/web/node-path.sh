#!/usr/bin/env bash
# The folder of Debian's Node modules that emcc needs (acorn, from
# node-acorn): the machine's node may be another than Debian's and not look
# there by itself. Prints it.
set -euo pipefail
acorn=$(dpkg -L node-acorn | grep -m 1 '/acorn/package.json$')
dirname "$(dirname "$acorn")"
