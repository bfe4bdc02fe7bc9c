/*
 * Looks for the folder holding the pictures and sounds by trying candidate places in order and
 * stopping at the first that has every asset folder.
 */
#include "platform/GameData.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr const char* InstalledDataFromProgram = "../share/games/vorn";
constexpr const char* BuildTreeDataFromProgram = "data";
constexpr const char* AssetFolders[] = {"sprites", "sound"};
}  // namespace

bool holdsGameData(const std::string& folder) {
    std::error_code ignored;
    for (const char* assets : AssetFolders) {
        if (!fs::is_directory(fs::path(folder) / assets, ignored)) return false;
    }
    return true;
}

DataSearch findGameData(const std::string& explicitFolder, const std::string& programFolder) {
    DataSearch search;
    std::vector<fs::path> candidates;
    if (!explicitFolder.empty()) {
        candidates.push_back(explicitFolder);
    } else {
        // With the program in /usr/bin this is /usr/bin/../share/games/vorn, which the loop below
        // turns into /usr/share/games/vorn when no symbolic links are on the way.
        candidates.push_back(fs::path(programFolder) / InstalledDataFromProgram);
        candidates.push_back(fs::path(programFolder) / BuildTreeDataFromProgram);
    }
    for (const fs::path& candidate : candidates) {
        std::error_code failure;
        // weakly_canonical accepts a path whose end does not exist, so a missing folder is still
        // listed by its full name in searched.
        const fs::path absolute = fs::weakly_canonical(fs::absolute(candidate, failure), failure);
        const std::string shown = failure ? candidate.string() : absolute.string();
        search.searched.push_back(shown);
        if (!failure && holdsGameData(shown)) {
            search.found = shown;
            break;
        }
    }
    return search;
}

std::string programFolder(const char* argv0) {
    std::error_code failure;
    // The link names the program file itself, even when it was found through PATH and argv[0] is a
    // bare name.
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    if (!failure) return self.parent_path().string();
    const fs::path fromArgument = fs::absolute(argv0 != nullptr ? argv0 : "", failure);
    return failure ? std::string(".") : fromArgument.parent_path().string();
}
