/*
 * Turns input into choices on a page drawn over the game. While closed it answers just the options
 * command; while open it routes input to handlers that move row_ and tab_ or pass the chosen row
 * to changeRow, chooseKey or chooseButton, keeping the returned text in word_ for the painter.
 * While waiting_ is set, the next caught key or pad button goes to the chosen command instead, and
 * catchPresses must be on for just that time. A change of the window rests in pending_ until the
 * press that asked for it is let go.
 */
#include "options/OptionsPage.h"

#include "base/Singletons.h"
#include "input/InputStage.h"
#include "menu/Menu.h"
#include "options/OptionsPainter.h"
#include "overlay/OverlayStack.h"

#include <algorithm>

namespace {

// The tabs' own row, above the first option.
constexpr int TabsRow = -1;
constexpr int Earlier = -1;
constexpr int Later = 1;

OptionsTab tabAt(int index) { return static_cast<OptionsTab>(index); }

// Classic SDL 1.2 never hears the release of a key or button held while
// the window turns full screen or back: the window changes once it is up.
bool changesTheWindow(const OptionRow& row) {
    return row.kind == OptionKind::WindowSize || row.kind == OptionKind::FullScreen;
}

// The release must name the same command or button as the press, so letting go of some other key
// does not set off the change. Other kinds of input give false.
bool releases(const Input& release, const Input& press) {
    if (release.kind == InputKind::CommandReleased)
        return press.kind == InputKind::CommandPressed && press.command == release.command;
    if (release.kind == InputKind::ButtonReleased)
        return press.kind == InputKind::ButtonPressed && press.button == release.button;
    return false;
}

}  // namespace

// Over the title or a finished game, where titleMode or gameOverMode is not 0, the page is open
// without a pause.
bool OptionsPage::pausesGame() const { return open_ && menu().titleMode == 0 && menu().gameOverMode == 0; }

bool OptionsPage::takeInput(const Input& input) {
    if (open_) return waiting_ ? takeWhileWaiting(input) : takeWhileOpen(input);
    if (!input.pressed(Command::Options)) return false;
    open();
    return true;
}

void OptionsPage::open() {
    open_ = true;
    tab_ = OptionsTab::Controls;
    row_ = 0;
    firstShown_ = 0;
    word_ = {};
}

// Waiting ends first, so that catchPresses does not stay on behind a closed page. Clearing
// pending_ drops a window change whose release has not come, and clearing pointerSeen_ keeps the
// pointer from being painted at its old spot when the page opens again.
void OptionsPage::close() {
    stopWaiting();
    pending_ = {};
    open_ = false;
    pointerSeen_ = false;
}

// Every command, button and pointer move is used up; the window's events
// and a quit go on to the shell.
bool OptionsPage::takeWhileOpen(const Input& input) {
    switch (input.kind) {
        case InputKind::CommandPressed: takeCommand(input); return true;
        case InputKind::ButtonPressed: takeButton(input); return true;
        case InputKind::PointerMoved: hover(input.at); return true;
        case InputKind::CommandReleased:
        case InputKind::ButtonReleased: return takeRelease(input);
        case InputKind::KeyCaught:
        case InputKind::PadButtonCaught: return true;
        case InputKind::Window:
        case InputKind::Quit:
        case InputKind::Other: break;
    }
    return false;
}

// The next key or pad button is the chosen command's; Escape, or a click,
// keeps the one it has.
bool OptionsPage::takeWhileWaiting(const Input& input) {
    // Not null here: a wait starts only on a command's row, and nothing below moves row_ or tab_.
    const OptionRow* row = chosenRow();
    switch (input.kind) {
        case InputKind::KeyCaught:
            stopWaiting();
            if (input.key == SDLK_ESCAPE) setWord({rowLabel(*row) + " keeps " + keyNameOf(row->command) + "."});
            else setWord(chooseKey(row->command, input.key));
            return true;
        case InputKind::PadButtonCaught:
            stopWaiting();
            setWord(chooseButton(row->command, input.padButton));
            return true;
        // The wheel ends the wait too, since SDL 1.2 reports its turns as button presses.
        case InputKind::ButtonPressed:
            stopWaiting();
            setWord({rowLabel(*row) + " keeps " + keyNameOf(row->command) + "."});
            return true;
        case InputKind::PointerMoved:
            // The place is kept for painting, but hover is not called: the choice must stay on the
            // row that waits.
            pointer_ = input.at;
            pointerSeen_ = true;
            return true;
        case InputKind::CommandPressed:
        case InputKind::CommandReleased:
        case InputKind::ButtonReleased: return true;
        case InputKind::Window:
        case InputKind::Quit:
        case InputKind::Other: break;
    }
    return false;
}

// Carries out the change that changeChosenRow set aside, once the matching release comes. If the
// row number has moved on since, as by hovering, the change is dropped.
bool OptionsPage::takeRelease(const Input& input) {
    if (!pending_.waiting || !releases(input, pending_.asking)) return true;
    pending_.waiting = false;
    if (pending_.row != row_) return true;
    setWord(changeRow(*chosenRow(), pending_.step));
    return true;
}

void OptionsPage::takeCommand(const Input& input) {
    switch (input.command) {
        case Command::Options:
        case Command::Menu: close(); break;
        case Command::Up: moveRow(Earlier); break;
        case Command::Down: moveRow(Later); break;
        case Command::Left: row_ == TabsRow ? stepTab(Earlier) : stepRow(Earlier, input); break;
        case Command::Right: row_ == TabsRow ? stepTab(Later) : stepRow(Later, input); break;
        case Command::PagePrevious: stepTab(Earlier); break;
        case Command::PageNext: stepTab(Later); break;
        case Command::Release:
        case Command::Action: activateRow(input); break;
        case Command::BackToDefault: {
            const OptionRow* row = chosenRow();
            if (row != nullptr && row->kind == OptionKind::Command) setWord(commandToDefaults(row->command));
            break;
        }
        default: break;
    }
}

// The left button works what it is on; the wheel moves the choice; the
// right button closes the page, as it closes the menu.
void OptionsPage::takeButton(const Input& input) {
    pointer_ = input.at;
    pointerSeen_ = true;
    switch (input.button) {
        case SDL_BUTTON_LEFT: takeClick(input); break;
        case SDL_BUTTON_RIGHT: close(); break;
        case SDL_BUTTON_WHEELUP: moveRow(Earlier); break;
        case SDL_BUTTON_WHEELDOWN: moveRow(Later); break;
        default: break;
    }
}

// A hit gives the index of a row that exists and is in sight, so row_ takes it without a clamp or
// a scroll.
void OptionsPage::takeClick(const Input& input) {
    const OptionsHit hit = optionsHitAt(input.at.x, input.at.y, tab_, firstShown_);
    switch (hit.spot) {
        case OptionsSpot::Nothing: return;
        case OptionsSpot::Tab: showTab(hit.index); return;
        case OptionsSpot::Row:
            row_ = hit.index;
            activateRow(input);
            return;
        case OptionsSpot::StepDown:
            row_ = hit.index;
            stepRow(Earlier, input);
            return;
        case OptionsSpot::StepUp:
            row_ = hit.index;
            stepRow(Later, input);
            return;
        case OptionsSpot::LevelBar: {
            row_ = hit.index;
            const int level = rowLevel(*chosenRow());
            // changeRow takes a step, not a level, so the click becomes a difference: at level 4,
            // a click on the seventh segment gives 3.
            if (level >= 0 && hit.level != level) setWord(changeRow(*chosenRow(), hit.level - level));
            return;
        }
    }
}

// The pointer over a row chooses it, as the keys do.
void OptionsPage::hover(PointerPosition at) {
    pointer_ = at;
    pointerSeen_ = true;
    const OptionsHit hit = optionsHitAt(at.x, at.y, tab_, firstShown_);
    if (hit.spot == OptionsSpot::Nothing || hit.spot == OptionsSpot::Tab) return;
    if (hit.index != row_) word_ = {};
    row_ = hit.index;
}

void OptionsPage::moveRow(int step) {
    // The ends hold and do not wrap: Up from row 0 goes to the tabs at -1 and stops there.
    const int next = std::clamp(row_ + step, TabsRow, rowCount() - 1);
    if (next == row_) return;
    row_ = next;
    word_ = {};
    keepChosenRowShown();
}

void OptionsPage::showTab(int tab) {
    if (tab == static_cast<int>(tab_)) return;
    tab_ = tabAt(tab);
    // A new tab starts at its first row, or stays on the tabs.
    row_ = std::min(row_, 0);
    firstShown_ = 0;
    word_ = {};
    keepChosenRowShown();
}

// Adding the count keeps the remainder from going negative: with three tabs, back from tab 0 gives
// (0 - 1 + 3) % 3 = 2.
void OptionsPage::stepTab(int step) { showTab((static_cast<int>(tab_) + step + OptionsTabCount) % OptionsTabCount); }

// Return, or a click on a row: a command's row waits for its new key, a
// switch turns, a choice moves on.
void OptionsPage::activateRow(const Input& asking) {
    const OptionRow* row = chosenRow();
    // No row means that the tabs are chosen, so Return goes on to the next tab.
    if (row == nullptr) return stepTab(Later);
    if (row->kind == OptionKind::Command) return startWaiting();
    changeChosenRow(Later, asking);
}

// Left and Right pass over commands and the reset row; without the test an arrow key would reset
// every binding.
void OptionsPage::stepRow(int step, const Input& asking) {
    const OptionRow* row = chosenRow();
    if (row != nullptr && rowSteps(*row)) changeChosenRow(step, asking);
}

void OptionsPage::changeChosenRow(int step, const Input& asking) {
    const OptionRow& row = *chosenRow();
    if (!changesTheWindow(row)) return setWord(changeRow(row, step));
    // The row is kept to see whether the choice has moved, and the press to know which release to
    // wait for. A newer request replaces an older one.
    pending_ = PendingChange{true, row_, step, asking};
}

void OptionsPage::startWaiting() {
    waiting_ = true;
    word_ = {};
    catchPresses(true);
}

void OptionsPage::stopWaiting() {
    if (waiting_) catchPresses(false);
    waiting_ = false;
}

// Null while the tabs are chosen. The lists behind rowsOf are not rebuilt, so the pointer stays
// good across a change.
const OptionRow* OptionsPage::chosenRow() const {
    if (row_ < 0 || row_ >= rowCount()) return nullptr;
    return &rowsOf(tab_)[static_cast<std::size_t>(row_)];
}

int OptionsPage::rowCount() const { return static_cast<int>(rowsOf(tab_).size()); }

// Scrolls no further than it must. With 8 rows shown from 0, choosing row 8 gives 8 - 8 + 1 = 1,
// so rows 1 to 8 show. The tabs' -1 counts as 0, as firstShown_ may not go below the first row.
void OptionsPage::keepChosenRowShown() {
    const int shown = shownRowCount();
    if (row_ < firstShown_) firstShown_ = std::max(0, row_);
    if (row_ >= firstShown_ + shown) firstShown_ = row_ - shown + 1;
}

void OptionsPage::paint(SDL_Surface* presented) const { paintOptionsPage(presented, *this); }

OptionsPage& optionsPage() {
    static OptionsPage page;
    return page;
}

void startOptions(const WindowControl& window) {
    setWindowControl(window);
    overlayStack().add(optionsPage(), OverlayLayer::Options);
}
