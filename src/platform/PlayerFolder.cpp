/*
 * Works out where the player's folder lies and gets it ready: fills it with links to the installed
 * assets and proves that a file can be created there. Mirroring resolves the data folder first; a
 * Mirror then takes each asset folder in two passes, linking what is installed and afterwards
 * dropping links with no asset behind them. Both passes write to one report, which holds the
 * counts and the first problem noted.
 */
#include "platform/PlayerFolder.h"

#include "platform/TextFiles.h"
#include "platform/WholeFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* GameFolderName = "vorn";
constexpr const char* DefaultDataHome = ".local/share";
constexpr const char* AssetFolders[] = {"sprites", "sound"};
// mkstemp needs the six X at the end and replaces them to form a name not yet in use.
constexpr const char* WriteProbeName = ".vorn-write-check-XXXXXX";

// An empty HOME counts as unset; the result is empty when the password database gives no folder
// either.
std::string homeFolder(const char* home) {
    if (home != nullptr && home[0] != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

class Mirror {
public:
    Mirror(const fs::path& data, const fs::path& folder) : data_(data), folder_(folder) {}

    MirrorReport run() {
        for (const char* assets : AssetFolders) {
            linkAssets(assets);
            removeStaleLinks(assets);
        }
        return report_;
    }

private:
    // Later problems are dropped, so the report names the first; run still goes on to the
    // remaining steps.
    void fail(const std::string& what, const std::error_code& failure) {
        if (!report_.complete) return;
        report_.complete = false;
        report_.problem = what + ": " + failure.message();
    }

    // A real folder at the mirror's place; a link there (ours) gives way to it.
    bool makeRealFolder(const fs::path& place) {
        std::error_code failure;
        if (fs::is_symlink(fs::symlink_status(place, failure))) fs::remove(place, failure);
        fs::create_directories(place, failure);
        if (failure) fail("cannot create " + place.string(), failure);
        return !failure;
    }

    // A link counts as current when its stored path equals the asset's, so one reaching the same
    // file by another spelling is made anew.
    void linkFile(const fs::path& asset, const fs::path& place) {
        std::error_code failure;
        const fs::file_status status = fs::symlink_status(place, failure);
        if (fs::is_symlink(status)) {
            if (fs::read_symlink(place, failure) == asset) return;
            // create_symlink fails on a name already taken, so the old link has to go first.
            fs::remove(place, failure);
            ++report_.relinked;
        } else if (fs::exists(status)) {
            return;  // a file of the player's own: theirs to keep
        } else {
            ++report_.linked;
        }
        fs::create_symlink(asset, place, failure);
        if (failure) fail("cannot link " + place.string(), failure);
    }

    void linkAssets(const char* assets) {
        std::error_code failure;
        const fs::path root = data_ / assets;
        if (!makeRealFolder(folder_ / assets)) return;
        for (auto entry = fs::recursive_directory_iterator(root, failure); !failure && entry != fs::end(entry);
             entry.increment(failure)) {
            // With root /d/sprites, the asset /d/sprites/a/b.png goes to sprites/a/b.png under
            // folder_. A folder is visited before its contents, so its place is made before its
            // files are linked.
            const fs::path place = folder_ / assets / entry->path().lexically_relative(root);
            if (entry->is_directory()) makeRealFolder(place);
            else if (entry->is_regular_file()) linkFile(entry->path(), place);
        }
        if (failure) fail("cannot read " + root.string(), failure);
    }

    void removeStaleLinks(const char* assets) {
        std::error_code failure;
        const fs::path root = folder_ / assets;
        // Gathered first and removed after the walk, as deleting entries during it could disturb
        // the iterator.
        std::vector<fs::path> stale;
        for (auto entry = fs::recursive_directory_iterator(root, failure); !failure && entry != fs::end(entry);
             entry.increment(failure)) {
            if (!entry->is_symlink()) continue;
            std::error_code missing;
            if (!fs::is_regular_file(data_ / assets / entry->path().lexically_relative(root), missing)) {
                stale.push_back(entry->path());
            }
        }
        for (const fs::path& link : stale) {
            if (fs::remove(link, failure)) ++report_.removed;
        }
    }

    fs::path data_;
    fs::path folder_;
    MirrorReport report_;
};

}  // namespace

std::string xdgGameFolderPath(const char* xdgHome, const char* home, const char* belowHome) {
    // Relative paths in the XDG variables are to be ignored.
    if (xdgHome != nullptr && xdgHome[0] == '/') return (fs::path(xdgHome) / GameFolderName).string();
    const std::string homePath = homeFolder(home);
    if (homePath.empty()) return "";
    return (fs::path(homePath) / belowHome / GameFolderName).string();
}

std::string playerFolderPath(const char* xdgDataHome, const char* home) {
    return xdgGameFolderPath(xdgDataHome, home, DefaultDataHome);
}

MirrorReport mirrorGameData(const std::string& dataFolder, const std::string& folder) {
    std::error_code failure;
    // Link targets must be absolute, as a relative one would be resolved from the link's own
    // folder; one fixed spelling also lets linkFile recognise links from earlier runs.
    const fs::path data = fs::canonical(dataFolder, failure);
    if (failure) {
        MirrorReport report;
        report.complete = false;
        report.problem = "cannot find " + dataFolder + ": " + failure.message();
        return report;
    }
    return Mirror(data, folder).run();
}

bool makeWritableFolder(const std::string& folder, std::string& problem) {
    std::error_code failure;
    // Succeeds for a folder that already exists, even a read-only one, hence the probe file below.
    fs::create_directories(folder, failure);
    if (failure) {
        problem = failure.message();
        return false;
    }
    std::string probe = (fs::path(folder) / WriteProbeName).string();
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return false;
    }
    close(descriptor);
    unlink(probe.c_str());
    return true;
}

// The target is name alone, so it lands in the working folder; a failed write also gives false,
// and its reason is dropped.
bool copyPlayerFile(const std::string& from, const std::string& name, std::size_t largest) {
    const TextFile file = readTextFile((fs::path(from) / name).string(), largest);
    if (file.state != TextFileState::Read) return false;
    std::string problem;
    return replaceFileWhole(name, file.text, problem, SharedFileMode);
}
