#!/usr/bin/env bash
# Checks the Debian package vorn-server beside the game's: its control fields,
# lintian (no errors), its system user's and unit's files, and the server
# unpacked from it with the game into a scratch root, started on the
# loopback on an SQLite file: it finds its verifier and the game's data from
# its own place, takes a player, shows its page, and its verifier plays a
# recorded game on its ticket to the total it reached.
#
#   check-server-package.sh SERVER.deb GAME.deb
set -euo pipefail
package=$1
game=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../server/lib.sh"
# The recorded game on a ticket (tests/replays/README.md) and its ticket.
readonly TicketGame="$here/../replays/ticketed-game-over.vrnreplay"
readonly TicketSeed=1344751078
readonly TicketIssued=1799091809
readonly TicketTotal=16

make_scratch
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = vorn-server ] || fail "the package is not called vorn-server"
field Depends | grep -q "vorn (= $(dpkg-deb -f "$game" Version))" || fail "the package does not depend on its game"
for library in libpqxx libsqlite3 libcpp-httplib adduser; do
    field Depends | grep -q "$library" || fail "the package does not depend on $library"
done
if command -v lintian > /dev/null; then
    lintian --fail-on error "$package" || fail "lintian reports errors"
fi

root="$scratch/root"
dpkg-deb -x "$game" "$root"
dpkg-deb -x "$package" "$root"
unit="$root/lib/systemd/system/vorn-server.service"
grep -qx "User=vorn-server" "$unit" && grep -qx "StateDirectory=vorn-server" "$unit" ||
    fail "the unit does not run as vorn-server with its state folder"
grep -q "sqlite:/var/lib/vorn-server/" "$root/etc/default/vorn-server" || fail "the database is not under /var/lib/vorn-server"
dpkg-deb -I "$package" postinst | grep -q "adduser --system" || fail "no system user is made"
[ -s "$root/usr/share/man/man8/vorn-server.8.gz" ] || fail "no manual page"

build="$root/usr"
"$root/usr/sbin/vorn-server" --listen 127.0.0.1:0 --db "sqlite:$scratch/boards.sqlite" > "$scratch/server.out" \
    2> "$scratch/server.log" &
server_pids+=($!)
wait_until grep -q "listening on" "$scratch/server.out" || fail "the unpacked server did not start"
url=$(sed -n 's/.*listening on \(http[^ ]*\) .*/\1/p' "$scratch/server.out")
new_player "$url" Unpacked "$scratch/key"
curl -sf "$url/" | grep -q "<table>" || fail "no board page"
verdict=$("$root/usr/libexec/vorn-server/vorn-verify" --data "$root/usr/share/games/vorn" --seed "$TicketSeed" \
    --issued "$TicketIssued" --cpu-seconds 60 < "$TicketGame")
grep -q "\"ok\":true" <<< "$verdict" && grep -q "\"total\":$TicketTotal" <<< "$verdict" ||
    fail "the unpacked verifier said $verdict"
echo "server package: fields, lintian, its user and unit, and the unpacked server and verifier at work"
