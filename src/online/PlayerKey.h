#pragma once
// The player's key for the board server: a file of its own in the player's
// folder, the key as its one line (as `vorn-monkey --player-key` reads it),
// readable by the player alone. Copied to another machine's player folder,
// it lets the same player send from there. The key is never printed and
// never goes into a replay.
#include <string>

constexpr const char* PlayerKeyFileName = "player.key";

// The key the file holds; "" when there is none (no file), and "" with
// problem set when a file is there that holds no key the game can use.
std::string readPlayerKey(const std::string& path, std::string& problem);

// Writes the key whole or not at all, mode 0600, never through a link in its
// place. False, with the reason, on failure.
bool writePlayerKey(const std::string& path, const std::string& key, std::string& problem);
