#include "app/KeptSettings.h"

#include "audio/SoundBank.h"
#include "base/SettingsChange.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "input/KeyBindings.h"
#include "input/PadBindings.h"
#include "menu/Menu.h"
#include "overlay/GuideLayer.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"

#include <vector>

static_assert(StoredDifficultyCount == DifficultyCount, "the file keeps every level of the settings page");
// Volumes pass both ways unscaled, so both scales must end at the same level.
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
// Until the file's keys and buttons are bound, the game's bindings are not
// the player's: a change written before then keeps the file's.
bool choicesBound = false;

void applyToGame(const StoredSettings& settings) {
    game().setDifficulty(settings.difficulty);
    soundBank().setSoundOn(settings.sound);
    soundBank().setMusicLevel(settings.musicVolume);
    soundBank().setEffectsLevel(settings.effectsVolume);
    soundBank().setAllMuted(settings.mute);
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
    if (changed == kept) return;
    const StoredSettings before = kept;
    // Unconnected, the run remembers: the options show what it holds.
    kept = changed;
    if (settingsPath.empty()) return;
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

std::vector<std::string> bindButtonsOf(PadBindings& bindings, StoredSettings& settings, const std::string& fileName) {
    std::vector<std::string> found;
    settings.buttons = bindings.choose(settings.buttons, settings.buttonLines, fileName, found);
    std::vector<std::string> shown;
    addShownWarnings(fileName, found, shown);
    return shown;
}

void bindChosenKeys() {
    for (const std::string& warning : bindKeysOf(playerKeyBindings(), kept, settingsPath)) printMessage(warning);
    for (const std::string& warning : bindButtonsOf(playerPadBindings(), kept, settingsPath)) printMessage(warning);
    choicesBound = true;
}

namespace {

// The name the file gives each command's key as the game binds it now:
// the file's own spelling while it names that key, "" for the default key.
KeyNames boundKeyNames(const KeyNames& written) {
    KeyNames names;
    for (int i = 0; i < KeyCommandCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const KeyCommand command = static_cast<KeyCommand>(i);
        const SDLKey key = keyFor(command);
        if (key == defaultKeyFor(command)) continue;
        names[slot] = !written[slot].empty() && keyNamed(written[slot]) == key ? written[slot] : nameOfKey(key);
    }
    return names;
}

PadButtons boundButtons() {
    PadButtons buttons = noChosenButtons();
    for (int i = 0; i < KeyCommandCount; ++i) {
        const KeyCommand command = static_cast<KeyCommand>(i);
        const int button = playerPadBindings().buttonFor(command);
        if (button != defaultButtonFor(command)) buttons[static_cast<std::size_t>(i)] = button;
    }
    return buttons;
}

}  // namespace

void gameSettingsChanged() {
    StoredSettings changed = kept;
    changed.difficulty = game().difficulty;
    changed.sound = soundBank().soundOn != 0;
    changed.musicVolume = soundBank().musicLevel();
    changed.effectsVolume = soundBank().effectsLevel();
    changed.mute = soundBank().allMuted();
    changed.guides = guideLayer().on();
    changed.reduceFlashes = flashesReduced();
    if (choicesBound) {
        changed.keys = boundKeyNames(kept.keys);
        changed.buttons = boundButtons();
    }
    store(changed);
}

StoredSettings keptSettings() { return kept; }

void saveScaleSetting(int scale) {
    StoredSettings changed = kept;
    changed.scale = scale;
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

// The parameter kept hides the variable of that name above. With full screen kept,
// DisplayMode::Window still starts this run in a window, and kept itself is not changed.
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

bool showAndKeepDisplay(const DisplayChoice& choice, std::string& problem) {
    const DisplayChoice before = currentDisplayChoice();
    if (!chooseDisplay(choice)) {
        problem = SDL_GetError();
        return false;
    }
    if (choice.scale != before.scale) saveScaleSetting(choice.scale);
    if (choice.fullscreen != before.fullscreen) saveFullscreenSetting(choice.fullscreen);
    return true;
}
