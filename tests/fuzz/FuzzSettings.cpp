// settings.ini as the game reads it at start-up: the file, its [keys]
// section, and the keys chosen there bound as the shell binds them. What
// the player is shown about the file stays a few short printable lines,
// and reading it never holds much memory, whatever the file holds.
#include "FuzzSupport.h"

#include "app/KeptSettings.h"
#include "input/KeyBindings.h"
#include "platform/Settings.h"
#include "platform/TextFiles.h"

#include <SDL.h>

#include <cstdlib>

namespace {

constexpr const char* FileName = "settings.ini";
// The count line adds its few words to a cut line.
constexpr std::size_t LongestMessage = LongestWarningShown + 64;
// The file is at most 64 KiB; reading it, with a warning for every line,
// stays within a few megabytes.
constexpr std::size_t MostBytesHeld = std::size_t{8} << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    // SDL knows its key names once its video has started.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    require(SDL_Init(SDL_INIT_VIDEO) == 0, "SDL starts on its dummy driver");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(FileName, data, size);
    std::vector<std::string> warnings;
    AllocationPeak::start();
    const StoredSettings settings = readSettingsFile(FileName, warnings);
    require(AllocationPeak::peak() <= MostBytesHeld, "reading the settings holds little memory");
    requireShownMessages(warnings, MostWarningsShown + 1, LongestMessage);
    if (size > LargestTextFile)
        require(settings == StoredSettings{} && warnings.size() == 1, "a large file is refused");

    // What the game writes back, it reads back the same, without a word.
    std::vector<std::string> again;
    require(parseSettings(formatSettings(settings), FileName, again) == settings && again.empty(),
            "the settings written read back unchanged");

    KeyBindings bindings;
    StoredSettings bound = settings;
    requireShownMessages(bindKeysOf(bindings, bound, FileName), MostWarningsShown + 1, LongestMessage);
    for (std::size_t i = 0; i < bound.keys.size(); ++i)
        require(bound.keys[i].empty() || bound.keys[i] == settings.keys[i], "a key kept is the key chosen");
    return 0;
}
