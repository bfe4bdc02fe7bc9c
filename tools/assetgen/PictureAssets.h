#pragma once
// The game's whole picture tree, painted at build time. The same program
// writes the same bytes on every run: nothing depends on the time, the
// machine or a random seed that changes.
#include <string>

// Writes every picture of the game below dataDir ("sprites/...").
void writePictureAssets(const std::string& dataDir);
