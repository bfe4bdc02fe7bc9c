#include "platform/WholeFile.h"
#include "platform/Messages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Six letters or digits after the mark make a temporary file's name unique.
constexpr std::size_t UniqueSuffixLength = 6;
constexpr const char UniqueLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t UniqueLetterCount = sizeof UniqueLetters - 1;
// Names tried before a folder is taken to refuse new files.
constexpr int MostTemporaryNameTries = 100;
constexpr mode_t PermissionBits = 07777;
constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Read once, before any thread starts: asking for the umask means setting it
// for a moment, which a thread creating a file meanwhile would feel.
const mode_t processUmask = [] {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}();

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string uniqueSuffix() {
    unsigned char noise[UniqueSuffixLength] = {};
    if (getentropy(noise, sizeof noise) != 0) {
        // Without the kernel's randomness the clock and the process still
        // differ from one try to the next.
        const auto mixed = static_cast<unsigned long>(clock()) ^ static_cast<unsigned long>(getpid()) << 16;
        for (std::size_t i = 0; i < sizeof noise; ++i) noise[i] ^= static_cast<unsigned char>(mixed >> (i * 5));
    }
    std::string suffix;
    for (const unsigned char byte : noise) suffix += UniqueLetters[byte % UniqueLetterCount];
    return suffix;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        // A regular file that takes nothing more is full.
        if (count == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A folder named from the working folder (replays/, sprites/...) is one of
// the game's own, and a link in its place is never written through; a folder
// the game was given by its full path (the settings' folder) is the
// player's choice, and may be a link.
int openFolder(const std::string& folder) {
    const int followLinks = fs::path(folder).is_absolute() ? 0 : O_NOFOLLOW;
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | followLinks);
}

bool isTemporaryName(const std::string& name) {
    const std::string mark = TemporaryFileMark;
    if (name.size() < 1 + mark.size() + UniqueSuffixLength || name[0] != '.') return false;
    const std::size_t markAt = name.size() - UniqueSuffixLength - mark.size();
    if (name.compare(markAt, mark.size(), mark) != 0) return false;
    for (std::size_t i = name.size() - UniqueSuffixLength; i < name.size(); ++i) {
        const char c = name[i];
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

// A temporary file nobody writes any more: a plain file whose lock (held by
// every writer until its rename) can be had.
bool removeIfAbandoned(int folder, const char* name) {
    const int descriptor = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool abandoned =
        fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    const bool removed = abandoned && unlinkat(folder, name, 0) == 0;
    close(descriptor);
    return removed;
}

// A new temporary file of a name no file has, beside name in folder.
int createTemporary(int folder, const std::string& name, std::string& temporary) {
    for (int attempt = 0; attempt < MostTemporaryNameTries; ++attempt) {
        temporary = "." + name + TemporaryFileMark + uniqueSuffix();
        const int descriptor = openat(folder, temporary.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, PrivateFileMode);
        if (descriptor >= 0 || errno != EEXIST) {
            if (descriptor < 0) temporary.clear();
            return descriptor;
        }
    }
    temporary.clear();
    return -1;
}

}  // namespace

WholeFileWriter::WholeFileWriter(std::string path, mode_t newFileMode, FileSync sync)
    : path_(std::move(path)), name_(nameOf(path_)), sync_(sync) {
    const std::string folder = folderOf(path_);
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        failedStep_ = "cannot create " + folder;
        error_ = failure.value();
        return;
    }
    folder_ = openFolder(folder);
    if (folder_ < 0) {
        struct stat status {};
        const bool link = lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
        if (link) errno = ELOOP;
        fail("cannot write " + path_ + (link ? " (" + folder + " is a link)" : ""));
        return;
    }
    // An existing file keeps its mode; a new one gets the mode asked for,
    // as the umask allows. A link in the file's place is replaced, never
    // followed: the new file takes the link's name.
    struct stat status {};
    const bool found = fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    replacesLink_ = found && S_ISLNK(status.st_mode);
    const bool replacesFile = found && S_ISREG(status.st_mode);
    // A pipe or a device is nothing the game wrote, and never read: it is
    // left in place, as a file that could not be read would be.
    if (found && !replacesFile && !replacesLink_ && !S_ISDIR(status.st_mode)) {
        failedWhy_ = "not a plain file";
        errno = EINVAL;
        fail("cannot write " + path_);
        return;
    }
    const mode_t mode = replacesFile ? status.st_mode & PermissionBits : newFileMode & ~processUmask;
    descriptor_ = createTemporary(folder_, name_, temporary_);
    if (descriptor_ < 0) {
        fail("cannot write " + path_);
        return;
    }
    // Held until the rename: the sweep of another start leaves it alone.
    if (flock(descriptor_, LOCK_EX) != 0 || fchmod(descriptor_, mode) != 0) fail("cannot write " + path_);
}

WholeFileWriter::~WholeFileWriter() {
    discard();
    if (folder_ >= 0) close(folder_);
}

bool WholeFileWriter::fail(const std::string& what) {
    if (error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
        failedStep_ = what;
    }
    discard();
    return false;
}

void WholeFileWriter::discard() {
    if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

bool WholeFileWriter::write(std::string_view bytes) {
    if (failed()) return false;
    return writeAll(descriptor_, bytes) || fail("cannot write " + path_);
}

bool WholeFileWriter::commit() {
    if (failed()) return false;
    if (sync_ == FileSync::ToDisk && fsync(descriptor_) != 0) return fail("cannot write " + path_);
    if (renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) return fail("cannot replace " + path_);
    // The name is the new file's now: nothing of it to remove.
    temporary_.clear();
    // The rename reaches the disk only with its folder; a folder that
    // refuses to be synced (some file systems do) holds the new file all
    // the same.
    if (sync_ == FileSync::ToDisk) fsync(folder_);
    if (replacesLink_) printMessage(path_ + " was a link; a file of the game's own took its place");
    discard();
    return true;
}

std::string WholeFileWriter::problem() const {
    if (!failed()) return "";
    return failedStep_ + ": " + (failedWhy_.empty() ? std::strerror(error_) : failedWhy_);
}

bool replaceFileWhole(const std::string& path, std::string_view bytes, std::string& problem, mode_t newFileMode) {
    WholeFileWriter file(path, newFileMode);
    if (file.write(bytes) && file.commit()) return true;
    problem = file.problem();
    return false;
}

bool appendFileWhole(const std::string& path, std::string_view bytes, std::string& problem, mode_t newFileMode) {
    // Never through a link, never into a pipe or a device.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, newFileMode);
    if (descriptor < 0) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    const bool measured = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (!measured) errno = EINVAL;
    bool written = measured && writeAll(descriptor, bytes) && fsync(descriptor) == 0;
    int error = errno;
    // What part of bytes went in is taken back: the file ends where it ended.
    if (!written && measured && ftruncate(descriptor, status.st_size) != 0) error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) problem = "cannot write " + path + ": " + std::strerror(error);
    return written;
}

bool readOnlyFile(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // By its mode bits, as root may write any file; by the permission check
    // for everyone else.
    if ((status.st_mode & WriteBits) == 0) return true;
    return access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

int sweepTemporaryFiles(const std::string& folder) {
    const int descriptor = openFolder(folder);
    if (descriptor < 0) return 0;
    DIR* entries = fdopendir(descriptor);
    if (entries == nullptr) {
        close(descriptor);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(entries)) {
        if (isTemporaryName(entry->d_name) && removeIfAbandoned(descriptor, entry->d_name)) ++removed;
    }
    closedir(entries);
    return removed;
}
