#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the browser build
# compiles itself (zlib, the classic SDL 1.2, libmikmod, SDL_mixer 1.2), at
# the versions of Debian 12's main suite, into a folder of the build tree,
# unpacked with Debian's patches applied. A private sources list keeps the
# system's own untouched. Prints the folder.
#
#   tools/web/fetch-sources.sh BUILD_DIR
# A second run finds every package unpacked and fetches nothing.
set -euo pipefail

# Debian 12's main suite; its security suite serves no sources.
mirror=http://deb.debian.org/debian
suite=bookworm
sources=(zlib=1:1.2.13.dfsg-1 libsdl1.2=1.2.15+dfsg2-8 libmikmod=3.3.11.1-7 sdl-mixer1.2=1.2.12-17)

mkdir -p "$1/web-sources"
folder="$(cd "$1/web-sources" && pwd)"

# Each package unpacks into PACKAGE-UPSTREAMVERSION; a finished one leaves a mark.
missing=()
for entry in "${sources[@]}"; do
    [ -e "$folder/${entry%%=*}.unpacked" ] || missing+=("$entry")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt_dir="$folder/apt"
    mkdir -p "$apt_dir/lists/partial"
    cat > "$apt_dir/sources.list" <<LIST
deb-src $mirror $suite main
LIST
    apt_options=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=/nonexistent
                 -o Dir::State::Lists="$apt_dir/lists")
    # As root, apt hands the download to its own user, who cannot write here.
    [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update -qq
    for entry in "${missing[@]}"; do
        (cd "$folder" && apt-get "${apt_options[@]}" source -qq "$entry" > /dev/null)
        touch "$folder/${entry%%=*}.unpacked"
    done
fi
echo "$folder"
