#!/usr/bin/env bash
# Damaged, missing and hostile files, one case at a time: each case copies
# the data tree, does one damage to it, plays a little by input in it
# (play-a-little.scn) and must quit with exit code 0 leaving no ".un" file.
#
#   bad-files.sh --list                  the case names, one a line
#   bad-files.sh DATA RUNNER CASE        run one case; 77 when it is skipped
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SkipCode=77
MostSeconds=300

# Every case by name; damage (below) does each one's damage in the current
# folder, a fresh copy of the data tree.
cases=(
    pictures-missing pictures-zero-length pictures-truncated-header pictures-truncated-pixels
    pictures-not-bmp pictures-tiny pictures-oversized pictures-8-bit pictures-32-bit pictures-claiming-4097-bits
    bonus-pictures-oversized ball-pictures-oversized close-mark-oversized pictures-wider-than-a-row-holds
    pictures-are-pipes sounds-are-pipes packed-are-pipes
    packed-missing packed-not-gzip packed-truncated packed-bomb
    unpacked-name-is-a-link unpacked-name-is-a-directory
    sounds-missing sounds-zero-length sounds-truncated sounds-not-audio music-damaged music-shorter-than-its-signature
    score-damaged score-huge score-directory
    achievements-damaged achievements-huge achievements-directory
    read-only-folder full-file-system
)

if [ "${1:-}" = --list ]; then
    printf '%s\n' "${cases[@]}"
    exit 0
fi
data=$1
runner=$2
name=$3

fail() {
    echo "FAIL ($name): $*" >&2
    exit 1
}

skip() {
    echo "SKIP ($name): $*"
    exit "$SkipCode"
}

pictures() { find sprites -name '*.bmp'; }
pictures_but_balls() { find sprites -name '*.bmp' -not -path 'sprites/balls/*'; }
packed() { find sprites -name '*.vrn'; }
sounds() { find sound -type f; }
bonus_pictures() { echo sprites/bonuses/*.bmp; }
ball_pictures() { echo sprites/balls/*.bmp; }
keyed_pictures() { echo sprites/bonuses/*.bmp sprites/balls/*.bmp sprites/x.bmp; }

# Little-endian fields for the BMP headers.
le16() { printf "$(printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }

# An uncompressed BMP of W x H at DEPTH bits (8 with a grey palette), every
# byte of its pixels 0xFF: bright, so that every tint really shifts it.
bmp() {
    local w=$1 h=$2 depth=$3
    local row=$(((w * depth / 8 + 3) / 4 * 4))
    local palette=0
    [ "$depth" -eq 8 ] && palette=1024
    local offset=$((54 + palette)) size=$((row * h))
    printf 'BM'; le32 $((offset + size)); le32 0; le32 "$offset"
    le32 40; le32 "$w"; le32 "$h"; le16 1; le16 "$depth"; le32 0; le32 "$size"; le32 2835; le32 2835; le32 0; le32 0
    local i
    if [ "$palette" -ne 0 ]; then
        for i in $(seq 0 255); do le32 $((i * 65793)); done
    fi
    head -c "$size" /dev/zero | tr '\0' '\377'
}

# A 17 x 17 picture of 24 bits whose header claims another depth.
bmp_claiming_depth() {
    bmp 17 17 24 > "$scratch/claimed"
    { head -c 28 "$scratch/claimed"; le16 "$1"; tail -c +31 "$scratch/claimed"; }
}

# Replaces each named file by the output of the command that follows.
replace_each() {
    local files=$1; shift
    "$@" > "$scratch/replacement"
    local f
    for f in $($files); do cp "$scratch/replacement" "$f"; done
}

truncate_each() {
    local files=$1 keep=$2
    local f
    for f in $($files); do
        local bytes
        bytes=$(stat -c %s "$f")
        [ "$keep" = half ] && truncate -s $((bytes / 2)) "$f" || truncate -s "$keep" "$f"
    done
}

text() { echo "this is not what it claims to be"; }

# Replaces each named file by a named pipe.
pipe_each() {
    local f
    for f in $($1); do rm -f "$f"; mkfifo "$f"; done
}

damage() {
    case "$name" in
        pictures-missing) pictures | xargs rm -f ;;
        pictures-zero-length) truncate_each pictures 0 ;;
        pictures-truncated-header) truncate_each pictures 30 ;;
        pictures-truncated-pixels) truncate_each pictures half ;;
        pictures-not-bmp) replace_each pictures text ;;
        pictures-tiny) replace_each pictures bmp 1 1 24 ;;
        # Larger than the frame: every size taken from a picture meets its
        # tint, box or blit. The ninety balls have their own case, smaller:
        # ninety frame-sized blits a frame would only make the test slow.
        pictures-oversized) replace_each pictures_but_balls bmp 420 580 24 ;;
        pictures-8-bit) replace_each pictures bmp 17 17 8 ;;
        pictures-32-bit) replace_each pictures bmp 17 17 32 ;;
        # A depth SDL 1.2 reads without complaint and then crashes drawing
        # (found by the picture fuzz target).
        pictures-claiming-4097-bits) replace_each pictures bmp_claiming_depth 4097 ;;
        bonus-pictures-oversized) replace_each bonus_pictures bmp 90 400 24 ;;
        ball-pictures-oversized) replace_each ball_pictures bmp 48 48 16 ;;
        close-mark-oversized) bmp 600 800 24 > sprites/x.bmp ;;
        # Wider than SDL 1.2's 16-bit row length holds at 24 bits: Debian's
        # SDL refuses to load such a picture.
        pictures-wider-than-a-row-holds) replace_each keyed_pictures bmp 30000 2 24 ;;
        # A pipe in a data file's place is refused at once, never waited on.
        pictures-are-pipes) pipe_each pictures ;;
        sounds-are-pipes) pipe_each sounds ;;
        packed-are-pipes) pipe_each packed ;;
        packed-missing) packed | xargs rm -f ;;
        packed-not-gzip) replace_each packed text ;;
        packed-truncated) truncate_each packed half ;;
        # A small file that inflates far past the unpacking limit.
        packed-bomb) head -c $((80 << 20)) /dev/zero | gzip -1 > sprites/credits.vrn ;;
        # A link in place of an unpacked file is replaced, never written through.
        unpacked-name-is-a-link)
            echo kept > ../outside
            ln -s "$PWD/../outside" sprites/credits.vrn.un
            ln -s "$PWD/../nowhere" sprites/ach/p4/hts.vrn.un ;;
        unpacked-name-is-a-directory) mkdir sprites/credits.vrn.un ;;
        sounds-missing) sounds | xargs rm -f ;;
        sounds-zero-length) truncate_each sounds 0 ;;
        sounds-truncated) truncate_each sounds half ;;
        sounds-not-audio) replace_each sounds text ;;
        music-damaged) head -c 300 sound/intro.xm > sound/intro.xm.new; mv sound/intro.xm.new sound/intro.xm ;;
        music-shorter-than-its-signature) printf 'Extended' > sound/intro.xm ;;
        score-damaged) printf '\377\376-99999999999999999999999999 garbage\n' > highscore.vrn ;;
        score-huge) head -c $((20 << 20)) /dev/zero | tr '\0' '9' > highscore.vrn ;;
        score-directory) mkdir highscore.vrn ;;
        achievements-damaged) printf '\001\377\254\000\176garbage' > ach.vrn ;;
        achievements-huge) head -c $((20 << 20)) /dev/urandom > ach.vrn ;;
        achievements-directory) rm -f ach.vrn; mkdir ach.vrn ;;
        read-only-folder)
            [ "$(id -u)" -ne 0 ] || skip "running as root, which writes to a read-only folder anyway (as in CI)"
            chmod -R a-w . ;;
        full-file-system) ;;
        *) fail "unknown case" ;;
    esac
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorn-bad-files-XXXXXX")
mounted=""
cleanup() {
    cd /
    if [ -n "$mounted" ]; then umount "$mounted" || true; fi
    chmod -R u+w "$scratch" 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

work="$scratch/game"
mkdir "$work"
# A full file system: the data in a small tmpfs, the rest filled up.
if [ "$name" = full-file-system ]; then
    [ "$(id -u)" -eq 0 ] || skip "needs root to mount a small tmpfs"
    mount -t tmpfs -o size=8m tmpfs "$work" 2> /dev/null || skip "mounting a tmpfs is not permitted here"
    mounted=$work
fi
cp -r "$data/." "$work"
cd "$work"
# Every story unlocked, so that play-a-little.scn opens all four.
printf '\254\140\043\176' > ach.vrn
damage
[ -n "$mounted" ] && { head -c $((8 << 20)) /dev/zero > filler 2> /dev/null || true; }

code=0
# Bounded: a file that held the game would hold the test for ever.
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data-home" \
    timeout "$MostSeconds" "$runner" --workdir "$work" "$here/play-a-little.scn" > "$scratch/out" 2>&1 || code=$?
[ "$code" -eq 0 ] || { cat "$scratch/out" >&2; fail "exit code $code, expected 0"; }
left=$(find "$work" -name '*.un' | head -n 5)
[ -z "$left" ] || fail "unpacked files were left: $left"
if [ "$name" = unpacked-name-is-a-link ]; then
    [ "$(cat ../outside)" = kept ] || fail "the unpacking wrote through a link"
    [ ! -e ../nowhere ] || fail "the unpacking created a file where a link pointed"
fi
echo "$name: played and quit cleanly"
