#pragma once
// The video driver SDL chose: whether a person can see what it shows.
#include <SDL_version.h>

// Drivers that show nothing a person can see as the game: those that draw
// with characters in a terminal (aalib, caca) and those that draw nowhere
// (dummy, offscreen, evdev). The frame buffer console (fbcon) draws real
// pixels and is not one of them.
bool showsNothing(const char* driverName);

// The classic SDL 1.2's drivers that draw real pixels, in the order it
// tries them itself; it knows only those it was built with. Its list is
// final (1.2.15 was its last release). Left to choose, it goes on from
// these to its text-mode drivers, which take over the terminal the game
// was started from.
constexpr const char* ClassicPictureDrivers[] = {"x11",      "dga",   "nanox", "ipod", "qtopia", "wscons", "fbcon",
                                                 "directfb", "ps2gs", "ps3",   "ggi",  "vgl",    "svgalib"};

// Whether this SDL 1.2, left to choose, can fall back to a text-mode
// driver: the classic library can; sdl12-compat (numbered from 1.2.50 on)
// runs over SDL 2, which has none.
bool fallsBackToTextMode(const SDL_version& linked);
