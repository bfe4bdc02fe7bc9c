// settings.ini as the game reads it at start-up: the file, its [keys] and
// [pad] sections, and the keys chosen there bound as the shell binds them;
// and a change written into it as it stands. What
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

    // A change written into the file as it stands reads back as the change,
    // and leaves each other setting as the file gave it.
    if (size <= LargestTextFile) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        StoredSettings changed = settings;
        changed.difficulty = (settings.difficulty + 1) % StoredDifficultyCount;
        changed.musicVolume = LoudestVolume - settings.musicVolume;
        changed.keys[0] = settings.keys[0] == "w" ? "" : "w";
        changed.buttons[1] = settings.buttons[1] == 9 ? DefaultPadButton : 9;
        std::vector<std::string> ignored;
        const StoredSettings reread = parseSettings(updatedSettingsText(text, settings, changed), FileName, ignored);
        require(reread.difficulty == changed.difficulty && reread.musicVolume == changed.musicVolume &&
                    reread.keys[0] == changed.keys[0] && reread.buttons[1] == changed.buttons[1],
                "a change written into the file reads back");
        require(reread.sound == settings.sound && reread.scale == settings.scale && reread.keys[2] == settings.keys[2],
                "what did not change reads as it did");
    }

    KeyBindings bindings;
    StoredSettings bound = settings;
    requireShownMessages(bindKeysOf(bindings, bound, FileName), MostWarningsShown + 1, LongestMessage);
    for (std::size_t i = 0; i < bound.keys.size(); ++i)
        require(bound.keys[i].empty() || bound.keys[i] == settings.keys[i], "a key kept is the key chosen");
    return 0;
}
