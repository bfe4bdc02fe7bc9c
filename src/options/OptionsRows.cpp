/*
 * Holds the rows of each tab and does the work behind them: their labels, help and values, and
 * what a change does. A change acts at once on the sound bank, the bindings, the window, the
 * guides or the flashes, and returns the words for the page to show, marked as a warning if it was
 * refused. Bindings are replaced as a whole set: the present choices are gathered, one is altered
 * and the set is bound again. The window is reached through windowControl, so setWindowControl has
 * to come before its rows can work.
 */
#include "options/OptionsRows.h"

#include "gfx/FramePlacement.h"

#include "audio/SoundBank.h"
#include "base/SettingsChange.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "gfx/FramePlacement.h"
#include "input/KeyBindings.h"
#include "input/PadBindings.h"
#include "overlay/GuideLayer.h"
#include "overlay/KeyLabel.h"
#include "platform/Settings.h"

#include <algorithm>

namespace {

constexpr const char* OnWord = "On";
constexpr const char* OffWord = "Off";
// Heard at each step of the effects' level, at the new level.
constexpr SoundId EffectsSample = SfxSelect;

// Its functions are tested for null before each call, so a shell may leave some of them out.
WindowControl windowControl;

// One row for each entry of KeyCommandNames, in that order, with the reset row last. A command
// added there gets its row without a change here.
std::vector<OptionRow> controlsRows() {
    std::vector<OptionRow> rows;
    for (const KeyCommandName& entry : KeyCommandNames) rows.push_back({OptionKind::Command, entry.command});
    rows.push_back({OptionKind::ResetControls});
    return rows;
}

const std::vector<OptionRow> ControlsRows = controlsRows();
const std::vector<OptionRow> SoundRows = {{OptionKind::MusicVolume}, {OptionKind::EffectsVolume}, {OptionKind::Mute}};
const std::vector<OptionRow> DisplayRows = {
    {OptionKind::WindowSize}, {OptionKind::FullScreen}, {OptionKind::Guides}, {OptionKind::ReduceFlashes}};

// The key names and the pad buttons are both kept by this index, so one command has the same slot
// in each.
std::size_t slotOf(KeyCommand command) { return static_cast<std::size_t>(keyCommandIndex(command)); }

const char* labelOf(KeyCommand command) { return keyCommandName(command).label; }

std::string switchWord(bool on) { return on ? OnWord : OffWord; }

std::string buttonWord(int button) { return "button " + std::to_string(button); }

// The [keys] names that put every command where it is now.
KeyBindings::Names boundKeyNames() {
    // A command on its default key keeps its slot as it was made, so the set holds the player's
    // own choices alone.
    KeyBindings::Names names;
    for (const KeyCommandName& entry : KeyCommandNames) {
        const SDLKey key = keyFor(entry.command);
        if (key != defaultKeyFor(entry.command)) names[slotOf(entry.command)] = nameOfKey(key);
    }
    return names;
}

PadButtons boundButtons() {
    // A slot left as noChosenButtons made it stands for the default button, as in boundKeyNames
    // for the keys.
    PadButtons buttons = noChosenButtons();
    for (const KeyCommandName& entry : KeyCommandNames) {
        const int button = playerPadBindings().buttonFor(entry.command);
        if (button != defaultButtonFor(entry.command)) buttons[slotOf(entry.command)] = button;
    }
    return buttons;
}

// The page checks every choice first: binding it costs no warning.
void bindKeys(const KeyBindings::Names& names) {
    std::vector<std::string> warnings;
    playerKeyBindings().choose(names, KeyBindings::Lines{}, "", warnings);
}

void bindButtons(const PadButtons& buttons) {
    std::vector<std::string> warnings;
    playerPadBindings().choose(buttons, PadBindings::Lines{}, "", warnings);
}

// The choosable command a key stands for now; Command::None for none.
Command holderOfKey(SDLKey key) {
    // A key may stand for a command that the page does not let the player choose; such a key
    // counts as having no holder here.
    const Command holder = playerKeyBindings().commandOfKey(key);
    return isChoosable(holder) ? holder : Command::None;
}

// Needs a real holder: callers rule out Command::None first.
const char* labelOfHolder(Command holder) { return labelOf(keyCommandOf(holder)); }

// Stops at both ends: with 10 the loudest, level 9 and a step of 3 give 10. Steps larger than 1
// come from a click on the level's bar.
int stepLevel(int level, int step) { return std::clamp(level + step, 0, LoudestVolume); }

// A level the player moves is one they want to hear, through either mute.
void stepMusic(int step) {
    SoundBank& bank = soundBank();
    // Both mutes are lifted even when the level is at its end already and does not move.
    bank.setMusicMuted(false);
    bank.setAllMuted(false);
    bank.setMusicLevel(stepLevel(bank.musicLevel(), step));
}

void stepEffects(int step) {
    SoundBank& bank = soundBank();
    bank.setAllMuted(false);
    bank.setEffectsLevel(stepLevel(bank.effectsLevel(), step));
    // Played after the level is set, or it would be heard at the old one. At either end it plays
    // again though the level stays.
    bank.play(EffectsSample);
}

// The factors the window row offers, smallest first: each whole factor
// that fits (and the one chosen now, if it is larger), then the screen's fit.
std::vector<int> windowScales() {
    std::vector<int> scales;
    // Without these functions LargestScale bounds the list and the screen's fit counts as chosen.
    const int largest = windowControl.largestScale != nullptr ? windowControl.largestScale() : LargestScale;
    const int chosen = windowControl.chosen != nullptr ? windowControl.chosen().scale : AutoScale;
    // A chosen factor that no longer fits must still be in the list, or stepWindowSize could not
    // find it: with 3 the largest that fits and 5 chosen, the list runs on to 5.
    for (int scale = SmallestScale; scale <= std::max(largest, chosen); ++scale) scales.push_back(scale);
    scales.push_back(AutoScale);
    return scales;
}

OptionWord chooseWindow(const DisplayChoice& choice) {
    std::string problem;
    // Without a choose function nothing happens and no words are given. The problem is read only
    // after choose has returned false.
    if (windowControl.choose == nullptr || windowControl.choose(choice, problem)) return {};
    return {"The screen cannot show that: " + problem, true};
}

// Steps through the places in windowScales and does not add to the factor, because the screen's
// fit stands at the end of the list, after the largest factor.
OptionWord stepWindowSize(int step, bool cycle) {
    if (windowControl.chosen == nullptr) return {};
    DisplayChoice choice = windowControl.chosen();
    const std::vector<int> scales = windowScales();
    const auto at = std::find(scales.begin(), scales.end(), choice.scale);
    const int count = static_cast<int>(scales.size());
    // A factor that is not in the list counts as standing at the first place.
    const int index = at == scales.end() ? 0 : static_cast<int>(at - scales.begin());
    // With four places, cycling on from the last gives (3 + 1 + 4) % 4 = 0; clamped, a step back
    // from the first stays at 0.
    const int next = cycle ? (index + step + count) % count : std::clamp(index + step, 0, count - 1);
    // When the place stays the same, the shell is not asked to set the window again.
    if (next == index) return {};
    choice.scale = scales[static_cast<std::size_t>(next)];
    return chooseWindow(choice);
}

OptionWord switchFullScreen() {
    if (windowControl.chosen == nullptr) return {};
    DisplayChoice choice = windowControl.chosen();
    // One field of the present choice is turned and the rest handed back as it was, so the
    // window's factor is kept.
    choice.fullscreen = !choice.fullscreen;
    return chooseWindow(choice);
}

std::string windowSizeValue() {
    if (!windowControl.sizedByGame || windowControl.chosen == nullptr) return "Set by the browser";
    const int scale = windowControl.chosen().scale;
    if (scale != AutoScale) return std::to_string(scale) + "x";
    // The fit is counted in tenths, so 25 means two and a half; without fitTenths a factor of one
    // is shown.
    const int fit = windowControl.fitTenths != nullptr ? windowControl.fitTenths() : TenthsPerWhole;
    return "Fit the screen (" + factorWords(fit) + ")";
}

std::string fullScreenValue() {
    if (!windowControl.sizedByGame || windowControl.chosen == nullptr) return "The page's button or F11";
    return switchWord(windowControl.chosen().fullscreen);
}

std::string musicValue() {
    const SoundBank& bank = soundBank();
    // The word takes the place of the number only: rowLevel still reads the level, so the bar
    // keeps its length beside "Muted".
    return bank.musicMuted() ? "Muted" : std::to_string(bank.musicLevel()) + "/" + std::to_string(LoudestVolume);
}

std::string levelValue(int level) { return std::to_string(level) + "/" + std::to_string(LoudestVolume); }

bool isWindowRow(const OptionRow& row) {
    return row.kind == OptionKind::WindowSize || row.kind == OptionKind::FullScreen;
}

}  // namespace

// The lists last as long as the program and do not change, which lets the page and the painter
// keep references and pointers to their rows.
const std::vector<OptionRow>& rowsOf(OptionsTab tab) {
    switch (tab) {
        case OptionsTab::Controls: return ControlsRows;
        case OptionsTab::Sound: return SoundRows;
        case OptionsTab::Display: break;
    }
    return DisplayRows;
}

const char* tabName(OptionsTab tab) {
    switch (tab) {
        case OptionsTab::Controls: return "CONTROLS";
        case OptionsTab::Sound: return "SOUND";
        case OptionsTab::Display: break;
    }
    return "DISPLAY";
}

std::string rowLabel(const OptionRow& row) {
    switch (row.kind) {
        case OptionKind::Command: return labelOf(row.command);
        case OptionKind::ResetControls: return "Every key and button to its default";
        case OptionKind::MusicVolume: return "Music volume";
        case OptionKind::EffectsVolume: return "Effects volume";
        case OptionKind::Mute: return "Mute every sound";
        case OptionKind::WindowSize: return "Window size";
        case OptionKind::FullScreen: return "Full screen";
        case OptionKind::Guides: return "Guides";
        case OptionKind::ReduceFlashes: return "Reduce flashes";
    }
    return "";
}

std::string rowHelp(const OptionRow& row) {
    switch (row.kind) {
        case OptionKind::Command: return std::string("It does: ") + keyCommandName(row.command).does + ".";
        case OptionKind::ResetControls: return "Every command back on the key and pad button it had at first.";
        case OptionKind::MusicVolume: return "How loud the music plays, from 0 (silent) to 10.";
        case OptionKind::EffectsVolume: return "How loud the game's sounds are; each step plays one.";
        case OptionKind::Mute: return "Every sound silent, the levels kept for when it comes back.";
        case OptionKind::WindowSize:
            return windowControl.sizedByGame ? "The largest whole factor that fits the screen, or a factor of your own."
                                             : "The page shows the game as large as the browser's window allows.";
        case OptionKind::FullScreen: return "The game on the whole screen, its pixels sharp, black around it.";
        case OptionKind::Guides: return "Marks on the board that show what it does: open edges, bins, drains.";
        case OptionKind::ReduceFlashes: return "The round's flash and the title's flicker shown as a gentle fade.";
    }
    return "";
}

// Read from its owner at each call, not from a copy, so a setting changed elsewhere shows
// correctly the next time the page is painted.
std::string rowValue(const OptionRow& row) {
    switch (row.kind) {
        case OptionKind::Command: return keyNameOf(row.command);
        case OptionKind::ResetControls: return "";
        case OptionKind::MusicVolume: return musicValue();
        case OptionKind::EffectsVolume: return levelValue(soundBank().effectsLevel());
        case OptionKind::Mute: return switchWord(soundBank().allMuted());
        case OptionKind::WindowSize: return windowSizeValue();
        case OptionKind::FullScreen: return fullScreenValue();
        case OptionKind::Guides: return switchWord(guideLayer().on());
        case OptionKind::ReduceFlashes: return switchWord(flashesReduced());
    }
    return "";
}

// Tells the rows that have arrows and answer Left and Right from the two kinds that work by Return
// or a click alone.
bool rowSteps(const OptionRow& row) { return row.kind != OptionKind::Command && row.kind != OptionKind::ResetControls; }

// The window's rows depend on whether the game sizes its own window; the others can be changed in
// either case.
bool rowChangeable(const OptionRow& row) { return !isWindowRow(row) || windowControl.sizedByGame; }

// The -1 stands for a row without a level, as 0 is already taken by silence.
int rowLevel(const OptionRow& row) {
    if (row.kind == OptionKind::MusicVolume) return soundBank().musicLevel();
    if (row.kind == OptionKind::EffectsVolume) return soundBank().effectsLevel();
    return -1;
}

void setWindowControl(const WindowControl& control) { windowControl = control; }

// A volume adds the step to its level, while a switch ignores it, so Left and Right both turn it
// over. A row that cannot be changed is turned away here as well, since the page passes on clicks
// and keys without asking.
OptionWord changeRow(const OptionRow& row, int step) {
    if (!rowChangeable(row)) return {};
    switch (row.kind) {
        // A command is not changed by steps but through chooseKey, chooseButton and
        // commandToDefaults.
        case OptionKind::Command: return {};
        case OptionKind::ResetControls: return resetControls();
        case OptionKind::MusicVolume: stepMusic(step); break;
        case OptionKind::EffectsVolume: stepEffects(step); break;
        case OptionKind::Mute: soundBank().setAllMuted(!soundBank().allMuted()); break;
        // Return walks round the choices; Left and Right stop at the ends.
        case OptionKind::WindowSize: return stepWindowSize(step, step > 0);
        case OptionKind::FullScreen: return switchFullScreen();
        case OptionKind::Guides: guideLayer().setOn(!guideLayer().on()); break;
        case OptionKind::ReduceFlashes: setFlashesReduced(!flashesReduced()); break;
    }
    // Reached by the sound, guides and flashes rows. resetControls makes this call itself, and the
    // window's rows return what chooseWindow answers.
    settingsChanged();
    return {};
}

// Nothing is bound until each refusal is past: the key the command has already, a key the shell
// uses, and a key of another choosable command. A key is not taken from its holder; the player has
// to move that command first.
OptionWord chooseKey(KeyCommand command, SDLKey key) {
    const std::string label = labelOf(command);
    const std::string keyName = keyWordOf(key);
    if (key == keyFor(command)) return {label + " stays on " + keyName + "."};
    const std::string use = shellUseOfKey(key);
    if (!use.empty()) return {keyName + " is kept for " + use + ".", true};
    const Command holder = holderOfKey(key);
    if (holder != Command::None) return {keyName + " is " + labelOfHolder(holder) + "'s key already.", true};
    KeyBindings::Names names = boundKeyNames();
    // The command's default key is stored as no choice, the same form that boundKeyNames gives it.
    names[slotOf(command)] = key == defaultKeyFor(command) ? "" : nameOfKey(key);
    bindKeys(names);
    settingsChanged();
    return {label + " is on " + keyName + " now."};
}

OptionWord chooseButton(KeyCommand command, int button) {
    const std::string label = labelOf(command);
    const std::string name = buttonWord(button);
    if (button == playerPadBindings().buttonFor(command)) return {label + " stays on " + name + "."};
    // Buttons count from 0, so PadButtonCount itself is already out of range. The test comes
    // before commandOfButton is asked about the number.
    if (button < 0 || button >= PadButtonCount) return {"The pad's " + name + " cannot be chosen.", true};
    const Command holder = playerPadBindings().commandOfButton(button);
    if (holder != Command::None) {
        std::string taken = name + " is " + labelOfHolder(holder) + "'s already.";
        // buttonWord begins with a small letter, and here it opens the sentence.
        taken.front() = 'B';
        return {taken, true};
    }
    PadButtons buttons = boundButtons();
    // Going back to the default button is stored as DefaultPadButton and not as its number, so it
    // does not count as a choice of the player's.
    buttons[slotOf(command)] = button == defaultButtonFor(command) ? DefaultPadButton : button;
    bindButtons(buttons);
    settingsChanged();
    return {label + " is on pad " + name + " now."};
}

// The default key and the default button must both be free, or this command's already, before
// either is bound. A clash over the button therefore leaves the key where it was, and the command
// is not moved by half.
OptionWord commandToDefaults(KeyCommand command) {
    const std::string label = labelOf(command);
    const SDLKey key = defaultKeyFor(command);
    const Command keyHolder = holderOfKey(key);
    if (keyHolder != Command::None && keyHolder != commandOf(command))
        return {keyWordOf(key) + " is " + labelOfHolder(keyHolder) + "'s key now: move it first.", true};
    const int button = defaultButtonFor(command);
    // A command may have no default button; then there is nothing to clash with and no holder is
    // looked up.
    const Command buttonHolder = button == NoPadButton ? Command::None : playerPadBindings().commandOfButton(button);
    if (buttonHolder != Command::None && buttonHolder != commandOf(command)) {
        std::string taken = buttonWord(button) + " is " + labelOfHolder(buttonHolder) + "'s now: move it first.";
        taken.front() = 'B';
        return {taken, true};
    }
    KeyBindings::Names names = boundKeyNames();
    names[slotOf(command)].clear();
    bindKeys(names);
    PadButtons buttons = boundButtons();
    buttons[slotOf(command)] = DefaultPadButton;
    bindButtons(buttons);
    settingsChanged();
    // The key's name is asked for after the binding, so it is the restored one.
    return {label + " is back on " + keyNameOf(command) +
            (button == NoPadButton ? "." : " and pad " + buttonWord(button) + ".")};
}

// Unlike commandToDefaults this looks for no holders: every command goes back at once, so none is
// left on a chosen key that is another's default.
OptionWord resetControls() {
    bindKeys(KeyBindings::Names{});
    bindButtons(noChosenButtons());
    settingsChanged();
    return {"Every key and pad button is back to its default."};
}

std::string keyNameOf(KeyCommand command) { return keyWord(command); }

// A command without a pad button has no word for it, and "None" keeps its place in the column from
// standing empty.
std::string buttonNameOf(KeyCommand command) {
    const std::string word = padButtonWord(command);
    return word.empty() ? "None" : word;
}
