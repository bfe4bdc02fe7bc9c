#!/usr/bin/env bash
# Checks the Debian package: its control fields, lintian (no errors), and the
# game unpacked from it into a scratch root, played headless twice with a
# short game in between: the best score is kept and nothing under the root
# changes.
#
#   check-package.sh PACKAGE.deb RUNNER
set -euo pipefail
package=$1
runner=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

make_scratch
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package is not in section games"
[ "$(dpkg-deb -f "$package" Package)" = vorn ] || fail "the package is not called vorn"
dpkg-deb -f "$package" Depends | grep -q libsdl1.2 || fail "the package does not depend on SDL"
if command -v lintian > /dev/null; then
    lintian --fail-on error "$package" || fail "lintian reports errors"
fi

root="$scratch/root"
dpkg-deb -x "$package" "$root"
use_scratch_home
check_score_kept "$root/usr/games/vorn" "$runner" "$root" "$root/usr/share/games/vorn"
echo "package: fields, lintian, and the unpacked game keeping its best score"
