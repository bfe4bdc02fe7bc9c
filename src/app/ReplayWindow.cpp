#include "app/ReplayWindow.h"

#include "audio/SoundBank.h"
#include "base/Singletons.h"
#include "platform/ChildProgram.h"
#include "platform/Messages.h"
#include "platform/ViewerWords.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace {

// The running program itself, whatever name or folder it was started by.
constexpr const char* ThisProgram = "/proc/self/exe";
constexpr const char* ProgramName = "vorn";

// The replay the window was started on, as its command line named it.
std::string watchedPath;

ChildProgram& replayWindow() {
    static ChildProgram child;
    return child;
}

// Wakes the main loop, whose overlays then hear that the window closed.
void queueWatchEnded() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = ReplayWatchEnded;
    SDL_PushEvent(&event);
}

// Resolves a relative path against the current folder. The error_code overload reports failure
// without throwing, and the result is then an empty string.
std::string absolutePath(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).string();
}

}  // namespace

WatchStart startReplayWindow(const std::string& replayPath, const std::string& dataFolder) {
    watchedPath = absolutePath(replayPath);
    const std::vector<std::string> arguments = {ProgramName, "--replay", watchedPath, "--data",
                                                absolutePath(dataFolder)};
    std::string problem;
    if (!replayWindow().start(ThisProgram, arguments, queueWatchEnded, problem)) {
        printMessage("cannot start the replay's window: " + problem);
        return WatchStart::Failed;
    }
    soundBank().pauseAll();
    return WatchStart::Watching;
}

std::string replayWindowEnded() {
    ChildProgram& child = replayWindow();
    child.join();
    soundBank().resumeAll();
    if (child.exitCode() != ExitCannotPlay) return "";
    return cannotPlayReason(child.lastErrorLine(), watchedPath);
}

void closeReplayWindow() { replayWindow().stop(); }
