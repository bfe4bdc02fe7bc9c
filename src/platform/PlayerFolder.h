#pragma once
// The player's folder: where everything the game writes is kept (the best
// score, the achievement record, the unpacked pictures). The game reads and
// writes relative to its working folder, so the player's folder is made to
// look like the installed data: real sprites/ and sound/ folders in which
// every asset is a symbolic link to the installed file.
#include <cstddef>
#include <string>

// ${XDG_DATA_HOME}/vorn when XDG_DATA_HOME is an absolute path, otherwise
// ${HOME}/.local/share/vorn (the home folder from the password database when
// HOME is unset); empty when no home is known.
std::string playerFolderPath(const char* xdgDataHome, const char* home);

// The game's folder under one XDG base folder: ${xdgHome}/vorn when xdgHome
// is an absolute path, otherwise ${HOME}/belowHome/vorn; empty when no home
// is known.
std::string xdgGameFolderPath(const char* xdgHome, const char* home, const char* belowHome);

struct MirrorReport {
    bool complete = true;
    int linked = 0;
    int relinked = 0;
    int removed = 0;
    // What failed first, when not complete.
    std::string problem;
};

// Brings the links under folder up to date with the asset files under
// dataFolder: new assets are linked, links to another place are pointed at
// the asset, links whose asset is gone are removed. Files that are not links
// (the unpacked pictures, anything of the player's) are never touched.
MirrorReport mirrorGameData(const std::string& dataFolder, const std::string& folder);

// Creates the folder (and its parents) and checks that a file can be written
// in it; on failure returns false and problem says why.
bool makeWritableFolder(const std::string& folder, std::string& problem);

// Copies the plain file `name` (a path inside folder `from`) to the same
// path in the working folder, when it can be read and holds at most
// `largest` bytes: a game that plays in a scratch folder still shows what a
// player's folder it cannot write holds. False when nothing was copied.
bool copyPlayerFile(const std::string& from, const std::string& name, std::size_t largest);
