#pragma once
// The video driver SDL chose: whether a person can see what it shows.

// Drivers that show nothing a person can see as the game: those that draw
// with characters in a terminal (aalib, caca) and those that draw nowhere
// (dummy, offscreen, evdev). The frame buffer console (fbcon) draws real
// pixels and is not one of them.
bool showsNothing(const char* driverName);
