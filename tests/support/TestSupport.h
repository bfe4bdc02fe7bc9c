#pragma once
// What the unit tests share: the generated data tree, owned surfaces, a
// scratch folder that goes away with the test, and a clock the test sets.
#include "base/Clock.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

// A file of the build's generated data tree.
inline std::string dataPath(const std::string& relative) { return std::string(VORN_DATA_DIR) + "/" + relative; }

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends (read-only folders a test made included).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "vorn-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        if (path_.empty()) return;
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        // Each folder is opened to the owner before the walk steps into it.
        std::error_code walkError;
        fs::recursive_directory_iterator entry(path_, walkError);
        for (; !walkError && entry != fs::recursive_directory_iterator(); entry.increment(walkError)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// While it lives, a write past `bytes` into any file fails, as on a full
// disk, whoever runs the test (the superuser too).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        // The signal would end the test; the failed write is what is tested.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

// The game's clock while it lives: the test sets `now`; the wall clock reads
// as the scenario runner's does, 1000000000 + now / 1000 seconds. With
// advancePerRead set, every read of the ticks moves the clock on by that
// much, for code that waits on the clock in a loop.
class ManualClock : public TimeSource {
public:
    ManualClock() { setTimeSource(this); }
    ~ManualClock() override { setTimeSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    Ticks ticks() const override {
        const Ticks read = now;
        now += advancePerRead;
        return read;
    }
    std::time_t wallSeconds() const override { return wallSecondsBefore(0); }
    std::time_t wallSecondsBefore(Ticks earlier) const override {
        return WallClockStart + (now - earlier) / TicksPerSecond;
    }

    mutable Ticks now = 0;
    Ticks advancePerRead = 0;

private:
    static constexpr std::time_t WallClockStart = 1000000000;
};
