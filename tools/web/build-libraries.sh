#!/usr/bin/env bash
# Builds the libraries of the browser build for WebAssembly with emcc, from
# the Debian sources tools/web/fetch-sources.sh unpacks: zlib, the classic
# SDL 1.2 (its dummy video driver only, no threads, no sound driver of its
# own (the page plays the sound, src/web/PageAudio.cpp), and a
# joystick driver that finds none: its blitters are plain C,
# so the frames are the desktop's bit for bit), libmikmod and SDL_mixer 1.2
# (module music only, for the game's XM). Everything is static and lands in
# a prefix folder of the build tree. Prints the prefix.
#
# SDL's dummy driver is given the page's display (sdl-page-display.patch):
# 32 bits in a canvas's order of bytes, and a hook told of each rectangle
# shown, so that the game converts its frames for the canvas itself, as for
# a desktop's window, and the page copies only what changed.
#
#   tools/web/build-libraries.sh BUILD_DIR
# A second run finds each library built and builds nothing, unless this
# script or its patch changed since.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
sources="$("$here/fetch-sources.sh" "$1")"
build_dir="$(cd "$1" && pwd)"
prefix="$build_dir/web-libraries"
jobs="${VORN_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-$("$here/node-path.sh")}"

# Copies of memory are WebAssembly's own instructions (bulk memory), not a
# loop in the C library: SDL's blits of runs copy row by row.
export CFLAGS="-O2 -mbulk-memory"

recipe="$(cat "$0" "$here/sdl-page-display.patch" | sha256sum)"
if [ "$(cat "$prefix/recipe" 2>/dev/null)" != "$recipe" ]; then
    rm -rf "$prefix"
fi
mkdir -p "$prefix"

# Configure scripts probe with small programs; quiet, and only the warnings.
quiet() { "$@" > "$build_dir/web-libraries.log" 2>&1 || { cat "$build_dir/web-libraries.log" >&2; exit 1; }; }

# Each library builds in a copy of its source, so that the unpacked source
# stays as fetched.
fresh_copy() {
    rm -rf "$build_dir/web-work/$1"
    mkdir -p "$build_dir/web-work"
    cp -a "$sources/$2" "$build_dir/web-work/$1"
    echo "$build_dir/web-work/$1"
}

# The game starts SDL's joystick part, which configure gives Linux's driver
# for this host; the dummy driver, which finds no joystick, is the one that
# builds for the browser.
use_dummy_joystick() {
    sed -i 's|src/joystick/linux/|src/joystick/dummy/|g' Makefile build-deps
    sed -i 's|^#define SDL_JOYSTICK_LINUX 1|#define SDL_JOYSTICK_DUMMY 1|' include/SDL_config.h
}

if [ ! -e "$prefix/lib/libz.a" ]; then
    work=$(fresh_copy zlib zlib-1.2.13.dfsg)
    (cd "$work" && quiet emconfigure ./configure --static --prefix="$prefix" &&
        quiet emmake make -j "$jobs" libz.a && quiet emmake make install)
fi

if [ ! -e "$prefix/lib/libSDL.a" ]; then
    work=$(fresh_copy sdl libsdl1.2-1.2.15+dfsg2)
    (cd "$work" && quiet patch -p1 -i "$here/sdl-page-display.patch" && quiet emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" \
        --disable-shared --enable-static --enable-video-dummy --disable-video-x11 --disable-video-fbcon \
        --disable-video-directfb --disable-video-svga --disable-video-ggi --disable-video-aalib \
        --disable-video-caca --disable-video-opengl --disable-video-dga --disable-video-vgl \
        --disable-video-wscons --disable-video-xbios --disable-video-gem --disable-video-ps2gs \
        --disable-video-ps3 --enable-audio --enable-joystick --disable-cdrom \
        --disable-threads --disable-loadso --disable-pulseaudio --disable-alsa --disable-oss --disable-esd \
        --disable-arts --disable-nas --disable-diskaudio --disable-dummyaudio --disable-nasm \
        --disable-assembly --disable-input-tslib --disable-rpath &&
        use_dummy_joystick && quiet emmake make -j "$jobs" && quiet emmake make install)
fi

if [ ! -e "$prefix/lib/libmikmod.a" ]; then
    work=$(fresh_copy mikmod libmikmod-3.3.11.1)
    (cd "$work" && quiet emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" \
        --disable-shared --enable-static --disable-alldrv --disable-threads --disable-dl &&
        quiet emmake make -j "$jobs" && quiet emmake make install)
fi

if [ ! -e "$prefix/lib/libSDL_mixer.a" ]; then
    work=$(fresh_copy mixer sdl-mixer1.2-1.2.12)
    (cd "$work" && SDL_CONFIG="$prefix/bin/sdl-config" LIBMIKMOD_CONFIG="$prefix/bin/libmikmod-config" \
        CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
        quiet emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" \
        --disable-shared --enable-static --with-sdl-prefix="$prefix" --disable-sdltest \
        --enable-music-mod --disable-music-mod-shared --disable-music-mod-modplug --disable-music-midi \
        --disable-music-timidity-midi --disable-music-native-midi --disable-music-fluidsynth-midi \
        --disable-music-ogg --disable-music-flac --disable-music-mp3 --disable-music-mp3-mad-gpl \
        --disable-music-wave --disable-music-cmd --disable-smpegtest &&
        quiet emmake make -j "$jobs" && quiet emmake make install)
fi
echo "$recipe" > "$prefix/recipe"
echo "$prefix"
