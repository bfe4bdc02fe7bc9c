#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* LockFileName = "vorn.lock";
constexpr mode_t LockFileMode = 0644;

// Read and write when the file can be made; read only is enough for flock
// when an existing file cannot be written.
int openLockFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, LockFileMode);
    return descriptor >= 0 ? descriptor : open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    descriptor_ = openLockFile(folder + "/" + LockFileName);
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
