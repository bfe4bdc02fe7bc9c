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
    // In a scratch folder: the player's folder that could not be written,
    // whose files are read all the same; empty when none is known.
    std::string readFrom;
};

// Finds the data, holds the folder (platform/FolderLock.h) before anything
// in it changes, prepares it and changes into it. With no data it prints one
// line naming the folders searched and ends the process with ExitNoGameData;
// a folder that another game holds, one line and ExitFolderInUse; a
// player's folder that cannot be written costs one line of warning and a
// scratch folder instead. Either start first sweeps the scratch folders
// that killed games left.
GameFolder enterGameFolder(const LaunchOptions& options, const char* argv0);

// The same data, mirrored into a scratch folder that is removed at exit: for
// watching a replay, which must leave the player's own files as they are.
GameFolder enterScratchGameFolder(const LaunchOptions& options, const char* argv0);

// Removes the scratch folder now, for an end that skips the exit handlers
// (a lost display). Nothing when there is none.
void removeScratchFolder();

// $TMPDIR when it is an absolute path, otherwise /tmp: where scratch
// folders are made.
std::string temporaryFolder();

// Removes the scratch folders ("vorn-" and six letters or digits) that a
// killed game or viewer left in the temporary folder: only real folders of
// this user whose lock no game holds, never a link. Returns how many.
int sweepScratchFolders();
