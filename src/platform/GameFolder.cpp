/*
 * Chooses the folder the process works in, fills it with the game data and changes into it, so
 * that relative file names resolve there. enterGameFolder stays where it is when the data is
 * already there, else takes the player's folder, then a scratch one, then the data folder itself;
 * enterScratchGameFolder accepts only a scratch folder. Both print a line and exit when no data is
 * found. A scratch folder's path is kept in one variable for the removal at exit.
 */
#include "platform/GameFolder.h"

#include "platform/GameData.h"
#include "platform/PlayerFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* DataVariable = "VORN_DATA";
constexpr const char* ScratchTemplate = "vorn-XXXXXX";

// Holds one path, so makeScratchFolder may succeed once per process; a second folder would replace
// the first here and the first would stay on disk.
std::string scratchFolder;

void removeScratchFolder() {
    std::error_code ignored;
    if (!scratchFolder.empty()) fs::remove_all(scratchFolder, ignored);
}

// The option wins over the variable, and an empty variable counts as unset.
std::string explicitDataFolder(const LaunchOptions& options) {
    if (!options.dataFolder.empty()) return options.dataFolder;
    const char* fromEnvironment = std::getenv(DataVariable);
    return fromEnvironment != nullptr ? fromEnvironment : "";
}

[[noreturn]] void refuseWithoutData(const DataSearch& search) {
    std::string places;
    for (const std::string& folder : search.searched) places += (places.empty() ? "" : ", ") + folder;
    std::fprintf(stderr, "vorn: no game data (sprites/ and sound/) in %s; install the game or give --data DIR\n",
                 places.c_str());
    std::exit(ExitNoGameData);
}

std::string makeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over, since after the chdir its path would name another place
    // when the folder is removed. mkdtemp then writes the chosen name over the X's in this string.
    std::string name = (fs::path(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") / ScratchTemplate).string();
    if (mkdtemp(name.data()) == nullptr) return "";
    scratchFolder = name;
    std::atexit(removeScratchFolder);
    return name;
}

// The player's folder when it can be written, else a scratch folder.
GameFolder prepareFolder(const std::string& dataFolder) {
    GameFolder folder{GameFolderKind::Player, playerFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                      dataFolder};
    std::string problem = folder.path.empty() ? "no home folder is known" : "";
    if (folder.path.empty() || !makeWritableFolder(folder.path, problem)) {
        std::fprintf(stderr, "vorn: cannot write to the player's folder %s (%s); scores will not be kept\n",
                     folder.path.c_str(), problem.c_str());
        folder = GameFolder{GameFolderKind::Scratch, makeScratchFolder(), dataFolder};
    }
    const MirrorReport mirror = mirrorGameData(dataFolder, folder.path);
    if (!mirror.complete) std::fprintf(stderr, "vorn: %s\n", mirror.problem.c_str());
    return folder;
}

}  // namespace

GameFolder enterScratchGameFolder(const LaunchOptions& options, const char* argv0) {
    std::string dataFolder;
    const std::string explicitFolder = explicitDataFolder(options);
    std::error_code ignored;
    if (explicitFolder.empty() && holdsGameData(".")) {
        // A full path, because "." would mean the scratch folder after the chdir.
        dataFolder = fs::current_path(ignored).string();
    } else {
        DataSearch search = findGameData(explicitFolder, programFolder(argv0));
        if (search.found.empty()) refuseWithoutData(search);
        dataFolder = fs::absolute(search.found, ignored).string();
    }
    GameFolder folder{GameFolderKind::Scratch, makeScratchFolder(), dataFolder};
    if (!folder.path.empty()) {
        const MirrorReport mirror = mirrorGameData(dataFolder, folder.path);
        if (!mirror.complete) std::fprintf(stderr, "vorn: %s\n", mirror.problem.c_str());
    }
    if (folder.path.empty() || chdir(folder.path.c_str()) != 0) {
        std::fprintf(stderr, "vorn: cannot make a scratch folder to play in\n");
        std::exit(ExitNoGameData);
    }
    return folder;
}

GameFolder enterGameFolder(const LaunchOptions& options, const char* argv0) {
    const std::string explicitFolder = explicitDataFolder(options);
    if (explicitFolder.empty() && holdsGameData(".")) {
        std::error_code ignored;
        return GameFolder{GameFolderKind::StartedIn, fs::current_path(ignored).string(), "."};
    }
    DataSearch search = findGameData(explicitFolder, programFolder(argv0));
    if (search.found.empty()) {
        // The folder started in was looked at first; the player may have meant it.
        std::error_code ignored;
        // Added for the message only; with an explicit folder the one started in was not looked
        // at, so it is not named then.
        if (explicitFolder.empty()) search.searched.insert(search.searched.begin(), fs::current_path(ignored).string());
        refuseWithoutData(search);
    }
    const GameFolder folder = prepareFolder(search.found);
    if (folder.path.empty() || chdir(folder.path.c_str()) != 0) {
        // Nowhere to write at all: play straight from the data, keeping nothing.
        if (chdir(search.found.c_str()) != 0) refuseWithoutData(search);
        // path is the data folder itself here, but the removal at exit goes by scratchFolder, so
        // the data is not deleted.
        return GameFolder{GameFolderKind::Scratch, search.found, search.found};
    }
    return folder;
}
