#include "app/KeptSettings.h"

#include "audio/SoundBank.h"
#include "base/SettingsChange.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "input/KeyBindings.h"
#include "menu/Menu.h"
#include "overlay/GuideLayer.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"

#include <vector>

static_assert(StoredDifficultyCount == DifficultyCount, "the file keeps every level of the settings page");
static_assert(LoudestVolume == LoudestSoundLevel, "the file's volumes are the sound bank's levels");

namespace {

// Empty while unconnected.
std::string settingsPath;
// What the file holds: command-line choices never enter it.
StoredSettings kept;
// False when a file was there that could not be read: it is never
// written over.
bool fileReadable = true;
// A file that is not written costs one line, not one per change.
bool writeFailureReported = false;

void applyToGame(const StoredSettings& settings) {
    game().setDifficulty(settings.difficulty);
    soundBank().setSoundOn(settings.sound);
    soundBank().setMusicLevel(settings.musicVolume);
    soundBank().setEffectsLevel(settings.effectsVolume);
    guideLayer().setOn(settings.guides);
    setFlashesReduced(settings.reduceFlashes);
}

void reportNotWritten(const std::string& problem) {
    if (writeFailureReported) return;
    writeFailureReported = true;
    printMessage(problem + "; the settings are kept for this run only");
}

// Only what changed is written into the file, so that the lines the game
// could not read or does not know stay as the player wrote them. The game
// plays on when the file cannot be written; only this run remembers. A file
// the game could not read, or one the player made read-only, is left as it is.
void store(const StoredSettings& changed) {
    if (settingsPath.empty() || changed == kept) return;
    const StoredSettings before = kept;
    kept = changed;
    if (!fileReadable) return reportNotWritten(settingsPath + " could not be read, so it is not written over");
    std::string problem;
    if (!updateSettingsFile(settingsPath, before, kept, problem)) reportNotWritten(problem);
}

}  // namespace

StoredSettings connectSettingsFile(const std::string& path) {
    settingsPath = path;
    setSettingsChangeListener(gameSettingsChanged);
    setGuidesSwitchedHook(saveGuidesSetting);
    if (path.empty()) return kept;
    std::vector<std::string> warnings;
    kept = readSettingsFile(path, warnings, &fileReadable);
    for (const std::string& warning : warnings) printMessage(warning);
    applyToGame(kept);
    return kept;
}

std::vector<std::string> bindKeysOf(KeyBindings& bindings, StoredSettings& settings, const std::string& fileName) {
    std::vector<std::string> found;
    settings.keys = bindings.choose(settings.keys, settings.keyLines, fileName, found);
    std::vector<std::string> shown;
    addShownWarnings(fileName, found, shown);
    return shown;
}

void bindChosenKeys() {
    for (const std::string& warning : bindKeysOf(playerKeyBindings(), kept, settingsPath)) printMessage(warning);
}

void gameSettingsChanged() {
    StoredSettings changed = kept;
    changed.difficulty = game().difficulty;
    changed.sound = soundBank().soundOn != 0;
    changed.musicVolume = soundBank().musicLevel();
    changed.effectsVolume = soundBank().effectsLevel();
    store(changed);
}

void saveGuidesSetting(bool on) {
    StoredSettings changed = kept;
    changed.guides = on;
    store(changed);
}

void saveReduceFlashesSetting(bool reduced) {
    StoredSettings changed = kept;
    changed.reduceFlashes = reduced;
    store(changed);
}

void saveFullscreenSetting(bool fullscreen) {
    StoredSettings changed = kept;
    changed.fullscreen = fullscreen;
    store(changed);
}

DisplayChoice startingDisplayChoice(const LaunchOptions& options, const StoredSettings& kept) {
    DisplayChoice choice;
    choice.scale = options.scaleChosen ? options.scale : kept.scale;
    switch (options.displayMode) {
        case DisplayMode::FullScreen: choice.fullscreen = true; break;
        case DisplayMode::Window: choice.fullscreen = false; break;
        case DisplayMode::Default: choice.fullscreen = kept.fullscreen; break;
    }
    return choice;
}
