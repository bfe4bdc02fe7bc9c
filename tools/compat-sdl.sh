#!/usr/bin/env bash
# Puts Debian's sdl12-compat (the SDL 1.2 interface over SDL 2, which most
# desktops of today ship instead of the classic SDL 1.2) into a folder of a
# build tree, without installing it: the system's classic library stays the
# one every program loads, unless LD_LIBRARY_PATH names that folder. SDL 2
# itself is the system's (libsdl2-2.0-0, which tools/dev installs). Prints the
# folder; its file "version" holds the library's version, as SDL reports it.
#
#   tools/compat-sdl.sh BUILD_DIR
# A second run finds the folder filled and fetches nothing.
set -euo pipefail

package=libsdl1.2-compat
library=libSDL-1.2.so.0
folder="$(cd "$1" && pwd)/sdl12-compat"

if [ ! -e "$folder/$library" ] || [ ! -s "$folder/version" ]; then
    download=$(mktemp -d)
    trap 'rm -rf "$download"' EXIT
    # As root, apt hands the download to its own user, who cannot write a
    # private temporary folder: root keeps it.
    keep_user=()
    [ "$(id -u)" -ne 0 ] || keep_user=(-o APT::Sandbox::User=root)
    (cd "$download" && apt-get download -qq "${keep_user[@]}" "$package") ||
        { echo "compat-sdl.sh: cannot download $package (is the package list up to date?)" >&2; exit 1; }
    deb=$(ls "$download"/${package}_*.deb)
    dpkg-deb -x "$deb" "$download/root"
    mkdir -p "$folder"
    cp -P "$download"/root/usr/lib/*/sdl12-compat/libSDL-1.2.so* "$folder/"
    # Debian's version less its epoch and revision: 1.2.60-1 is SDL 1.2.60.
    dpkg-deb -f "$deb" Version | sed 's/^[0-9]*://; s/-[^-]*$//' > "$folder/version"
fi
echo "$folder"
