/*
 * Finds the game's data, settles which folder the game plays in, locks it and makes it the working
 * folder. enterGameFolder plays where it was started if the data lies there, else in the player's
 * folder, else in a scratch folder, and at last in the data itself; enterScratchGameFolder takes a
 * scratch folder or ends the program. The scratch folder's path and the one lock are kept in
 * variables here until exit, when the folder is removed. Folders left by killed games are taken
 * away by sweepScratchFolders at a later start.
 */
#include "platform/GameFolder.h"

#include "platform/FolderLock.h"
#include "platform/GameData.h"
#include "platform/Messages.h"
#include "platform/PlayerFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* DataVariable = "VORN_DATA";
// The sweep knows scratch folders by this prefix, so ScratchTemplate must begin with it and end in
// as many X's as ScratchSuffixLength says: "vorn-a1B2c3" passes isScratchName, "vorn-data" does
// not.
constexpr const char* ScratchPrefix = "vorn-";
constexpr const char* ScratchTemplate = "vorn-XXXXXX";
// What mkdtemp puts in place of the X's: six letters or digits.
constexpr std::size_t ScratchSuffixLength = 6;

std::string scratchFolder;
// Held for as long as the game runs.
std::unique_ptr<FolderLock> folderLock;

void removeScratchFolderAtExit() { removeScratchFolder(); }

bool isScratchName(const std::string& name) {
    const std::string prefix = ScratchPrefix;
    if (name.size() != prefix.size() + ScratchSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
    }
    return true;
}

// A scratch folder of this user's (never a link) whose lock no game holds:
// the game or the viewer that played there was killed.
bool abandonedScratch(int folders, const char* name) {
    struct stat status {};
    if (fstatat(folders, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid())
        return false;
    // Opened without following a link, in case the name was put to other use since the look above.
    const int folder = openat(folders, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return false;
    const int lock = openat(folder, folderLockFileName(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    close(folder);
    // No lock file may mean that a game has just made the folder and not yet locked it, so it is
    // left alone.
    if (lock < 0) return false;
    // Getting the lock without waiting shows that no one holds it; it is taken only as a test and
    // ends with the close.
    const bool abandoned = fstat(lock, &status) == 0 && S_ISREG(status.st_mode) && flock(lock, LOCK_EX | LOCK_NB) == 0;
    close(lock);
    return abandoned;
}

std::string explicitDataFolder(const LaunchOptions& options) {
    if (!options.dataFolder.empty()) return options.dataFolder;
    const char* fromEnvironment = std::getenv(DataVariable);
    // Set but empty counts as not set, since the callers go by empty().
    return fromEnvironment != nullptr ? fromEnvironment : "";
}

[[noreturn]] void refuseWithoutData(const DataSearch& search) {
    std::string places;
    for (const std::string& folder : search.searched) places += (places.empty() ? "" : ", ") + folder;
    printMessage("no game data (sprites/ and sound/) in " + places + "; install the game or give --data DIR");
    std::exit(ExitNoGameData);
}

// The folder is this game's from here on; a second game on it ends at once,
// before it has changed anything there.
void holdFolder(const std::string& folder) {
    // The new lock is taken before an old one is let go. Going from the player's folder to a
    // scratch folder thus frees the former, while holding the same folder twice would meet the
    // game's own lock and end the program.
    folderLock = std::make_unique<FolderLock>(folder);
    if (folderLock->state() != FolderLockState::InUse) return;
    printMessage("Vorn is already running in " + folder);
    std::exit(ExitFolderInUse);
}

std::string makeScratchFolder() {
    std::string name = (fs::path(temporaryFolder()) / ScratchTemplate).string();
    if (mkdtemp(name.data()) == nullptr) return "";
    scratchFolder = name;
    // Registered before holdFolder, which may exit: std::exit still runs the handler. A killed
    // game does not, which leaves the folder to a later sweep.
    std::atexit(removeScratchFolderAtExit);
    holdFolder(name);
    return name;
}

// The player's folder when it can be written, else a scratch folder.
GameFolder prepareFolder(const std::string& dataFolder) {
    GameFolder folder{GameFolderKind::Player, playerFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                      dataFolder, ""};
    std::string problem = folder.path.empty() ? "no home folder is known" : "";
    std::error_code ignored;
    // Made first so that it can be held; whether it can be written is asked after.
    if (!folder.path.empty() && fs::create_directories(folder.path, ignored)) {}
    if (!folder.path.empty()) holdFolder(folder.path);
    if (folder.path.empty() || !makeWritableFolder(folder.path, problem)) {
        printMessage("cannot write to the player's folder " + folder.path + " (" + problem +
                     "); what it holds is read, but scores will not be kept");
        const std::string readFrom = folder.path;
        // The player's folder goes along as the last field, so that its files can still be read
        // from there.
        folder = GameFolder{GameFolderKind::Scratch, makeScratchFolder(), dataFolder, readFrom};
    }
    const MirrorReport mirror = mirrorGameData(dataFolder, folder.path);
    if (!mirror.complete) printMessage(mirror.problem);
    return folder;
}

}  // namespace

void removeScratchFolder() {
    std::error_code ignored;
    if (!scratchFolder.empty()) fs::remove_all(scratchFolder, ignored);
    // Cleared so that the call at exit does nothing after an earlier one.
    scratchFolder.clear();
}

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over: the game changes its working folder, after which a
    // relative path would name another place.
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

int sweepScratchFolders() {
    const std::string root = temporaryFolder();
    const int folders = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folders < 0) return 0;
    DIR* entries = fdopendir(folders);
    if (entries == nullptr) {
        close(folders);
        return 0;
    }
    // Names are collected first and removed after the reading, so that the folder does not change
    // under readdir.
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(entries)) {
        if (isScratchName(entry->d_name) && abandonedScratch(folders, entry->d_name))
            abandoned.push_back(entry->d_name);
    }
    // Closes folders too, which fdopendir took over; abandonedScratch works from that descriptor,
    // so it must stay open through the loop.
    closedir(entries);
    int removed = 0;
    for (const std::string& name : abandoned) {
        std::error_code failure;
        // remove_all takes links inside the folder away, never what they point at.
        fs::remove_all(fs::path(root) / name, failure);
        if (!failure) ++removed;
    }
    return removed;
}

GameFolder enterScratchGameFolder(const LaunchOptions& options, const char* argv0) {
    std::string dataFolder;
    const std::string explicitFolder = explicitDataFolder(options);
    std::error_code ignored;
    if (explicitFolder.empty() && holdsGameData(".")) {
        // Absolute, since after the chdir below "." would mean the scratch folder.
        dataFolder = fs::current_path(ignored).string();
    } else {
        DataSearch search = findGameData(explicitFolder, programFolder(argv0));
        if (search.found.empty()) refuseWithoutData(search);
        dataFolder = fs::absolute(search.found, ignored).string();
    }
    sweepScratchFolders();
    GameFolder folder{GameFolderKind::Scratch, makeScratchFolder(), dataFolder, ""};
    if (!folder.path.empty()) {
        const MirrorReport mirror = mirrorGameData(dataFolder, folder.path);
        if (!mirror.complete) printMessage(mirror.problem);
    }
    if (folder.path.empty() || chdir(folder.path.c_str()) != 0) {
        printMessage("cannot make a scratch folder to play in");
        std::exit(ExitNoGameData);
    }
    return folder;
}

GameFolder enterGameFolder(const LaunchOptions& options, const char* argv0) {
    sweepScratchFolders();
    const std::string explicitFolder = explicitDataFolder(options);
    if (explicitFolder.empty() && holdsGameData(".")) {
        std::error_code ignored;
        const std::string here = fs::current_path(ignored).string();
        holdFolder(here);
        // There is no chdir and no mirror on this path, so "." keeps naming the data.
        return GameFolder{GameFolderKind::StartedIn, here, ".", ""};
    }
    DataSearch search = findGameData(explicitFolder, programFolder(argv0));
    if (search.found.empty()) {
        // The folder started in was looked at first; the player may have meant it.
        std::error_code ignored;
        if (explicitFolder.empty()) search.searched.insert(search.searched.begin(), fs::current_path(ignored).string());
        refuseWithoutData(search);
    }
    const GameFolder folder = prepareFolder(search.found);
    if (folder.path.empty() || chdir(folder.path.c_str()) != 0) {
        // Nowhere to write at all: play straight from the data, keeping nothing.
        if (chdir(search.found.c_str()) != 0) refuseWithoutData(search);
        return GameFolder{GameFolderKind::Scratch, search.found, search.found, ""};
    }
    return folder;
}
