#pragma once
// One game per working folder: two games in one folder would overwrite each
// other's best score and remove each other's unpacked pictures. The game
// holds an advisory lock on a file in its folder for as long as it runs.
#include <string>

constexpr int ExitFolderInUse = 4;

enum class FolderLockState {
    // This process holds the folder.
    Held,
    // Another process holds it.
    InUse,
    // No lock file could be opened (a folder that cannot be written): the
    // game plays on, as it keeps nothing there anyway.
    Unavailable,
};

// The lock file's name in the folder held.
const char* folderLockFileName();

class FolderLock {
public:
    // Tries once, without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    FolderLockState state() const { return state_; }

private:
    int descriptor_ = -1;
    FolderLockState state_ = FolderLockState::Unavailable;
};
