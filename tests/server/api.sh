#!/usr/bin/env bash
# The board server's API over HTTP on the loopback, on one store (sqlite or
# postgresql, a scratch cluster of its own): the API tests against four
# servers (one whose clock runs a thousand times as fast, so that games
# played headless at full speed are not younger than their tickets; one on
# the real clock; one on which every ticket expires at once; one of small
# limits without workers), then the guided monkey's games on the first, each
# verified with the total it reached; plain HTTP refused off the loopback and
# HTTPS served with a certificate; no key is ever in a log.
#
#   api.sh BUILD_DIR sqlite|postgresql
here=$(cd "$(dirname "$0")" && pwd)
build=$1
store=$2
. "$here/lib.sh"

readonly FastClock=1000
readonly ExpiringClock=100000
readonly LimitedTickets=2
readonly LimitedQueue=2
readonly LimitedKeyRate=6
readonly LimitedAddressRate=30
readonly MonkeyGames=2

make_scratch
[ "$store" = postgresql ] && start_postgres
database() {
    if [ "$store" = sqlite ]; then echo "sqlite:$scratch/$1.sqlite"; else create_database "$1"; fi
}

start_server fast --db "$(database fast)" --clock-rate "$FastClock" --workers 2
start_server realtime --db "$(database realtime)"
start_server expiring --db "$(database expiring)" --clock-rate "$ExpiringClock"
start_server limited --db "$(database limited)" --workers 0 --most-tickets "$LimitedTickets" \
    --most-queued "$LimitedQueue" --key-rate "$LimitedKeyRate" --address-rate "$LimitedAddressRate"

VORN_SERVER="$fast_url" VORN_REAL_TIME_SERVER="$realtime_url" VORN_EXPIRING_SERVER="$expiring_url" \
    VORN_LIMITED_SERVER="$limited_url" VORN_LIMITED_TICKETS="$LimitedTickets" VORN_LIMITED_QUEUE="$LimitedQueue" \
    VORN_LIMITED_KEY_RATE="$LimitedKeyRate" VORN_LIMITED_ADDRESS_RATE="$LimitedAddressRate" \
    "$build/vorn-server-tests" || fail "the API tests on $store"

new_player "$fast_url" Monkey "$scratch/monkey.key"
"$build/vorn-monkey" --data "$build/data" --seed 5 --server "$fast_url" --player-key "$scratch/monkey.key" \
    --games "$MonkeyGames" > "$scratch/monkey.out" || fail "the monkey's games on $store: $(cat "$scratch/monkey.out")"
cat "$scratch/monkey.out"
[ "$(grep -c ' verified, total ' "$scratch/monkey.out")" -eq "$MonkeyGames" ] || fail "not every monkey game verified"

# Plain HTTP on the loopback only; HTTPS anywhere, given a certificate.
! "$build/vorn-server" --listen 0.0.0.0:0 --db "sqlite:$scratch/open.sqlite" 2> "$scratch/open.err" ||
    fail "plain HTTP was served off the loopback"
grep -q "plain HTTP only on the loopback" "$scratch/open.err" || fail "no word why: $(cat "$scratch/open.err")"
openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout "$scratch/tls.key" \
    -out "$scratch/tls.pem" 2> /dev/null
start_server tls --db "$(database tls)" --cert "$scratch/tls.pem" --key "$scratch/tls.key"
[[ "$tls_url" == https://* ]] || fail "the server with a certificate answers $tls_url"
curl -sf --cacert "$scratch/tls.pem" "$tls_url/" | grep -q "<table>" || fail "no page over HTTPS"

secret=$(cut -d. -f2 "$scratch/monkey.key")
! grep -rqF "$secret" "$scratch"/*.log || fail "a key is in a server's log"
echo "server on $store: the API over HTTP (and HTTPS given a certificate), $MonkeyGames games of the monkey verified with their totals"
