#pragma once
// Where the game runs: the game reads and writes every file relative to its
// working folder, so before anything is loaded the process changes into the
// right one.
#include "platform/LaunchOptions.h"

#include <string>

constexpr int ExitNoGameData = 3;

enum class GameFolderKind {
    // The folder the game was started in already holds sprites/ and sound/
    // (a build tree, the tests): the game works there as it is.
    StartedIn,
    // The player's folder, mirroring the installed data.
    Player,
    // A scratch folder, removed at exit, when the player's folder cannot be
    // written: the game plays, but keeps nothing.
    Scratch,
};

struct GameFolder {
    GameFolderKind kind = GameFolderKind::StartedIn;
    std::string path;
    std::string dataFolder;
};

// Finds the data, prepares the folder and changes into it. With no data it
// prints one line naming the folders searched and ends the process with
// ExitNoGameData; a player's folder that cannot be written costs one line of
// warning and a scratch folder instead.
GameFolder enterGameFolder(const LaunchOptions& options, const char* argv0);

// The same data, mirrored into a scratch folder that is removed at exit: for
// watching a replay, which must leave the player's own files as they are.
GameFolder enterScratchGameFolder(const LaunchOptions& options, const char* argv0);
