#include "HeadlessSession.h"

#include "ScenarioFiles.h"

#include "app/BuildSingletons.h"
#include "app/Display.h"
#include "app/Shell.h"
#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/Pointer.h"
#include "base/Singletons.h"
#include "platform/BestGames.h"
#include "replay/ReplayRecorder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

Harness harness;
std::string scratchDirectory;
std::string startDirectory;
std::string program = "vorn-scenario";

// Registered with atexit before the game registers its own handlers, so it
// runs after all of them: the objects are gone before their folder is.
void removeScratchDirectory() {
    if (scratchDirectory.empty()) return;
    // Step out of the folder before removing it; a failure here only means
    // the removal below works from wherever we are.
    if (chdir(startDirectory.c_str()) != 0) std::perror((program + ": chdir").c_str());
    removeTree(scratchDirectory);
}

// SDL reads these when it starts: no window and no sound card are needed.
void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool enterWorkingDirectory(const SessionOptions& options, std::string& error) {
    std::string folder = options.workDirectory;
    if (folder.empty()) {
        if (!makeScratchCopy(options.dataDirectory, folder, error)) return false;
        if (options.keep) {
            std::fprintf(stderr, "%s: working folder kept at %s\n", program.c_str(), folder.c_str());
        } else {
            scratchDirectory = folder;
            std::atexit(removeScratchDirectory);
        }
    }
    if (chdir(folder.c_str()) != 0) {
        error = "cannot enter the working folder " + folder;
        return false;
    }
    return true;
}

// The clock reads 0 and the pointer sits at (0, 0) until told otherwise.
void installVirtualDevices() {
    setTimeSource(&harness.clock);
    setPointerSource(&harness.pointer);
}

}  // namespace

Harness& sessionHarness() { return harness; }

const std::string& launchDirectory() { return startDirectory; }

std::string fromLaunchDirectory(const std::string& path) {
    return path.empty() || path.front() == '/' ? path : startDirectory + "/" + path;
}

std::string bestGamesFileBeside(const std::string& replayFolder) {
    return replayFolder.empty() ? "" : replayFolder + "/" + BestGamesFileName;
}

bool startHeadlessSession(const SessionOptions& options, const char* programName, std::string& error) {
    program = programName;
    startDirectory = currentDirectory();
    useDummyDrivers();
    if (!enterWorkingDirectory(options, error)) return false;
    installVirtualDevices();
    // The game's own start-up order: what a killed game left is swept, the
    // four objects are made, then SDL and the window.
    sweepTemporaryFilesLeft({ReplayFolder});
    constructSingletons();
    soundBank().setListener(&harness.sounds);
    // A window of factor 1, whatever the machine's desktop: every script
    // sees the game's own pixels unless it asks for another factor. The
    // dummy drivers name different desktops (classic SDL 1.2 none,
    // sdl12-compat 1024 x 768); every script sees one of unknown size.
    startShell(DisplayChoice{SmallestScale, false});
    setDesktopSize(0, 0);
    return true;
}
