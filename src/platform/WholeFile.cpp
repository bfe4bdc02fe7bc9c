#include "platform/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What mkstemp puts in place of the X's: six letters or digits.
constexpr const char* UniqueSuffix = "XXXXXX";
constexpr std::size_t UniqueSuffixLength = 6;
constexpr mode_t PermissionBits = 07777;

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

std::string temporaryPattern(const std::string& path) {
    const fs::path file(path);
    return (fs::path(folderOf(path)) / ("." + file.filename().string() + TemporaryFileMark + UniqueSuffix)).string();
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

// The rename reaches the disk only with its folder.
void syncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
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
bool removeIfAbandoned(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool abandoned =
        fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    const bool removed = abandoned && unlink(path.c_str()) == 0;
    close(descriptor);
    return removed;
}

}  // namespace

WholeFileWriter::WholeFileWriter(std::string path, mode_t newFileMode, FileSync sync)
    : path_(std::move(path)), sync_(sync) {
    std::error_code failure;
    fs::create_directories(folderOf(path_), failure);
    if (failure) {
        failedStep_ = "cannot create " + folderOf(path_);
        error_ = failure.value();
        return;
    }
    // An existing file keeps its mode; a new one gets the mode asked for,
    // as the umask allows.
    // (A link in the file's place is replaced, not followed.)
    struct stat status {};
    const bool replacesFile = lstat(path_.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    const mode_t mode = replacesFile ? status.st_mode & PermissionBits : newFileMode & ~processUmask;
    temporary_ = temporaryPattern(path_);
    descriptor_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        temporary_.clear();
        fail("cannot write " + path_);
        return;
    }
    // Held until the rename: the sweep of another start leaves it alone.
    if (flock(descriptor_, LOCK_EX) != 0 || fchmod(descriptor_, mode) != 0) fail("cannot write " + path_);
}

WholeFileWriter::~WholeFileWriter() { discard(); }

bool WholeFileWriter::fail(const std::string& what) {
    if (error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
        failedStep_ = what;
    }
    discard();
    return false;
}

void WholeFileWriter::discard() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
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
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return fail("cannot replace " + path_);
    // The name is the new file's now: nothing of it to remove.
    temporary_.clear();
    // A folder that refuses to be synced (some file systems do) holds the
    // new file all the same.
    if (sync_ == FileSync::ToDisk) syncFolder(folderOf(path_));
    discard();
    return true;
}

std::string WholeFileWriter::problem() const {
    if (!failed()) return "";
    return failedStep_ + ": " + std::strerror(error_);
}

bool replaceFileWhole(const std::string& path, std::string_view bytes, std::string& problem, mode_t newFileMode) {
    WholeFileWriter file(path, newFileMode);
    if (file.write(bytes) && file.commit()) return true;
    problem = file.problem();
    return false;
}

bool appendFileWhole(const std::string& path, std::string_view bytes, std::string& problem, mode_t newFileMode) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, newFileMode);
    if (descriptor < 0) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    const bool measured = fstat(descriptor, &status) == 0;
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

int sweepTemporaryFiles(const std::string& folder) {
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (isTemporaryName(name) && removeIfAbandoned((fs::path(folder) / name).string())) ++removed;
    }
    closedir(entries);
    return removed;
}
