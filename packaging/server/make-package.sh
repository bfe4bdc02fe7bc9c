#!/usr/bin/env bash
# Makes the Debian package vorn-server from a Release build's install of its
# component (`cmake --install BUILD --component server`): the control file
# with the libraries' packages found by dpkg-shlibdeps, the maintainer
# scripts of its system user and systemd unit, the conffile. Prints its path.
#
#   make-package.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
maintainer=$(sed -n 's/^VORN_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
homepage=$(sed -n 's/^VORN_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
architecture=$(dpkg --print-architecture)
stage="$build/server-package"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --component server --prefix /usr --strip > /dev/null
for program in "$stage"/usr/sbin/vorn-server "$stage"/usr/libexec/vorn-server/vorn-verify; do
    strip --remove-section=.comment --remove-section=.note "$program"
done
mkdir -p "$stage/DEBIAN"
libraries=$(cd "$build" && mkdir -p debian && touch debian/control &&
    dpkg-shlibdeps -O "$stage"/usr/sbin/vorn-server "$stage"/usr/libexec/vorn-server/vorn-verify 2> /dev/null |
    sed -n 's/^shlibs:Depends=//p')
rm -rf "$build/debian"
{
    echo "Package: vorn-server"
    echo "Version: $version"
    echo "Architecture: $architecture"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
    echo "Depends: $libraries, vorn (= $version), adduser"
    echo "Section: games"
    echo "Priority: optional"
    echo "Homepage: $homepage"
    echo "Description: board server of verified Vorn games"
    sed 's/^$/./; s/^/ /' "$here/description.txt"
} > "$stage/DEBIAN/control"
echo /etc/default/vorn-server > "$stage/DEBIAN/conffiles"
install -m 0755 "$here/postinst" "$here/prerm" "$here/postrm" "$stage/DEBIAN/"
(cd "$stage" && find . -path ./DEBIAN -prune -o -path ./etc -prune -o -type f -printf '%P\0' | sort -z |
    xargs -0 md5sum > DEBIAN/md5sums)
package="$build/vorn-server_${version}_${architecture}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" > /dev/null
echo "$package"
