#include "platform/FolderLock.h"
#include "platform/Messages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* LockFileName = "vorn.lock";
constexpr mode_t LockFileMode = 0644;

constexpr int OpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// Read and write when the file can be made; read only is enough for flock
// when an existing file cannot be written. Never through a link.
int openLockFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | OpenFlags, LockFileMode);
    return descriptor >= 0 ? descriptor : open(path.c_str(), O_RDONLY | OpenFlags);
}

// A link or anything but a plain file in the lock file's place is replaced
// by a file of the game's own, once.
int openOwnLockFile(const std::string& path) {
    int descriptor = openLockFile(path);
    struct stat status {};
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) return descriptor;
    if (descriptor >= 0) close(descriptor);
    if (lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode) || unlink(path.c_str()) != 0) return -1;
    printMessage(path + " was " + (S_ISLNK(status.st_mode) ? "a link" : "not a plain file") +
                 "; a file of the game's own took its place");
    descriptor = openLockFile(path);
    return descriptor;
}

}  // namespace

const char* folderLockFileName() { return LockFileName; }

FolderLock::FolderLock(const std::string& folder) {
    descriptor_ = openOwnLockFile(folder + "/" + LockFileName);
    if (descriptor_ < 0) return;
    int result = 0;
    do {
        result = flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = FolderLockState::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? FolderLockState::InUse : FolderLockState::Unavailable;
    close(descriptor_);
    descriptor_ = -1;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
}
