#pragma once
// The game's whole picture tree, painted at build time. The same program
// writes the same bytes on every run: nothing depends on the time, the
// machine or a random seed that changes.
#include <string>

// Writes every picture of the game below dataDir ("sprites/...").
void writePictureAssets(const std::string& dataDir);

// Writes the desktop icon in each of its sizes below iconDir, laid out as an
// icon theme: "hicolor/32x32/apps/vorn.png" and so on. The icons are for the
// desktop's menus, not for the game, and stay out of its data folder.
void writeDesktopIcons(const std::string& iconDir);
