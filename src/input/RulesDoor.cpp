/*
 * Carries the player's inputs to the menu, the panels and the focus. Live, recorded and resumed
 * inputs all meet in deliver, which drops what is not for the rules or what heldInputs stops,
 * tells the recorder, and then routes by kind. Presses and releases of commands go by the focused
 * panel, mouse inputs by whether the menu is open. A live press may first get a motion of its own,
 * so that the menu's highlight is under the pointer before the click.
 */
#include "input/RulesDoor.h"

#include "achievements/AchievementScreen.h"
#include "audio/SoundBank.h"
#include "base/GameTap.h"
#include "base/PanelInput.h"
#include "base/Pointer.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "game/Game.h"
#include "input/HeardPointer.h"
#include "input/HeldInputs.h"
#include "menu/Menu.h"

namespace {

// Shared by deliver, holdBack and giveReleasesAfterPause: what it is told during a pause decides
// which releases are given afterwards.
HeldInputs heldInputs;
HeardPointer heardPointer;

bool menuOpen() { return menu().isOpen(); }

// Escape and the right button: only outside the title and game over.
void toggleMenu() {
    if (menu().titleMode || menu().gameOverMode) return;
    menu().setOpen(!menu().isOpen());
}

int gridDirectionOf(Command command) {
    switch (command) {
        case Command::Up: return DirectionUp;
        case Command::Down: return DirectionDown;
        case Command::Left: return DirectionLeft;
        case Command::Right: return DirectionRight;
        default: return DirectionNone;
    }
}

bool isActionCommand(Command command) { return command == Command::Release || command == Command::Action; }

void routeLeftPress() {
    const PointerPosition pointer = currentPointer();
    if (menuOpen()) menu().click();
    // The menu's click may have closed it, in which case the same press goes on to the panels. A
    // panel that opens the menu likewise ends the steps after it.
    if (!menuOpen()) game().tileGrid.mouseButton(ButtonAction::Pressed);
    if (!menuOpen()) game().ballRelease.mouseButton(ButtonAction::Pressed);
    if (!menuOpen()) game().bonusBar.click();
    if (achievementScreen().visible) achievementScreen().click(pointer.x, pointer.y);
}

void routeButtonPress(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) routeLeftPress();
    else if (button == SDL_BUTTON_RIGHT) toggleMenu();
}

void routeButtonRelease(Uint8 button) {
    if (button != SDL_BUTTON_LEFT) return;
    if (!menuOpen()) game().tileGrid.mouseButton(ButtonAction::Released);
    if (!menuOpen()) game().ballRelease.mouseButton(ButtonAction::Released);
}

void routeMotion() {
    if (menuOpen()) menu().hover();
    if (!menuOpen()) game().tileGrid.mouseMove();
    if (!menuOpen()) game().bonusBar.hover();
}

// With the menu open the arrows belong to it; true when the command is used up.
bool routeToMenu(Command command) {
    if (!menuOpen()) return false;
    switch (command) {
        case Command::Up:
        // Up and Down do nothing in the menu but are used up all the same, or they would move the
        // grid's cursor behind it.
        case Command::Down: return true;
        case Command::Left: menu().moveSelection(SelectionStep::Previous); return true;
        case Command::Right: menu().moveSelection(SelectionStep::Next); return true;
        // The other commands go on, so that an action can still choose the menu's item and Menu
        // can still close it.
        default: return false;
    }
}

// True when the focused grid took the command (action or an arrow): the
// other panels' steps are then skipped.
bool routeToGrid(Command command) {
    if (focus != FocusTileGrid) return false;
    if (command == Command::Action) {
        // While this is set, an arrow slides the tile instead of moving the cursor.
        actionKeyHeld = 1;
        return true;
    }
    const int direction = gridDirectionOf(command);
    // A command that is neither Action nor an arrow is left to the later steps, which is how the
    // bonus slots work while the grid has the focus.
    if (direction == DirectionNone) return false;
    if (actionKeyHeld) game().tileGrid.slideTile(direction);
    else game().tileGrid.moveCursor(direction);
    return true;
}

void routeToRelease(Command command) {
    if (focus != FocusBallRelease) return;
    if (command == Command::Left) game().ballRelease.moveSelection(SelectionStep::Previous);
    else if (command == Command::Right) game().ballRelease.moveSelection(SelectionStep::Next);
    else if (isActionCommand(command)) game().ballRelease.startRelease();
}

void routeToBonusBar(Command command) {
    if (focus != FocusBonusBar) return;
    if (command == Command::Left) game().bonusBar.moveSelection(SelectionStep::Previous);
    else if (command == Command::Right) game().bonusBar.moveSelection(SelectionStep::Next);
    else if (isActionCommand(command)) game().bonusBar.useSelected();
}

void routeBonusSlot(Command command) {
    // Slots count from 0, so Bonus1 uses slot 0. The range test and the subtraction both need the
    // six bonus commands to stand in a row in Command.
    if (command >= Command::Bonus1 && command <= Command::Bonus6)
        game().bonusBar.useSlot(commandIndex(command) - commandIndex(Command::Bonus1));
}

void callBall() {
    if (menuOpen()) return;
    // Drawn only once the menu is known to be closed, so a call it blocks uses up no random
    // number.
    game().ballRelease.addBall(randomRange(FirstColumnNumber, PastLastColumnNumber));
}

SoundId focusSound(Focus newFocus) {
    switch (newFocus) {
        case FocusTileGrid: return SfxGridSelect;
        case FocusBallRelease: return SfxReleaseSelect;
        default: return SfxBonusSelect;
    }
}

void cycleFocus() {
    // Steps by number, so FocusBonusBar has to stay the last value of Focus and FocusTileGrid the
    // first.
    focus = focus == FocusBonusBar ? FocusTileGrid : focus + 1;
    game().startFocusHighlight();
    soundBank().play(focusSound(focus));
}

void routePress(Command command) {
    if (routeToMenu(command)) return;
    if (!routeToGrid(command)) {
        routeToRelease(command);
        routeToBonusBar(command);
        routeBonusSlot(command);
    }
    // Stands outside the grid's branch because a focused grid reports Action as taken even with
    // the menu open, and the menu must still get its choice.
    if (isActionCommand(command) && menuOpen()) menu().choose();
    if (command == Command::Call) callBall();
    if (command == Command::Focus) cycleFocus();
    if (command == Command::Menu) toggleMenu();
}

void routeRelease(Command command) {
    if (focus == FocusBallRelease && command == Command::Release) game().ballRelease.stopRelease();
    if (focus == FocusTileGrid && command == Command::Action) actionKeyHeld = 0;
}

// The window lost the keyboard or was minimised: a game in play opens its
// in-game menu, which stays open when the player comes back (the shell
// pauses the game meanwhile). The pointer merely leaving the window changes
// nothing.
void openMenuWhenLookedAway(const SDL_ActiveEvent& active) {
    if (active.gain != 0 || (active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) == 0) return;
    if (menu().titleMode || menu().gameOverMode || menuOpen()) return;
    menu().setOpen(true);
}

// What the rules are given at all: their commands, the mouse, the window's focus.
bool forTheRules(const Input& input) {
    switch (input.kind) {
        case InputKind::CommandPressed:
        case InputKind::CommandReleased: return isRulesCommand(input.command);
        case InputKind::PointerMoved:
        case InputKind::ButtonPressed:
        case InputKind::ButtonReleased: return true;
        // openMenuWhenLookedAway reads event.active, which holds meaningful data only in an event
        // of this type.
        case InputKind::Window: return input.event.type == SDL_ACTIVEEVENT;
        default: return false;
    }
}

void route(const Input& input) {
    switch (input.kind) {
        case InputKind::CommandPressed: routePress(input.command); break;
        case InputKind::CommandReleased: routeRelease(input.command); break;
        case InputKind::PointerMoved: routeMotion(); break;
        case InputKind::ButtonPressed: routeButtonPress(input.button); break;
        case InputKind::ButtonReleased: routeButtonRelease(input.button); break;
        case InputKind::Window: openMenuWhenLookedAway(input.event.active); break;
        default: break;
    }
}

void deliver(const Input& input) {
    // The kind is checked first, so heldInputs is asked only about inputs the rules could get.
    if (!forTheRules(input) || !heldInputs.letThrough(input)) return;
    // The recorder hears the input before it takes effect, and hears nothing of one that was
    // stopped above.
    if (GameTap* tap = tapInPass()) tap->eventRouted(rulesEventOf(input));
    route(input);
}

// A motion to the place of a press where the rules have not heard the
// pointer (input/HeardPointer): the menu's click then carries out the item
// under the pointer, not the one its last motion heard highlighted.
void moveToPress(const Input& press) {
    if (!heardPointer.unheard(press.inWindow)) return;
    // A copy of the press keeps its place in both window and game pixels; only the kind and the
    // button change.
    Input motion = press;
    motion.kind = InputKind::PointerMoved;
    motion.button = 0;
    // Goes through deliver so that the recorder hears this motion too. A replay then has it at the
    // same point, before the press.
    deliver(motion);
    heardPointer.heardAt(press.inWindow);
}

SDL_Event keyEventOf(Command command, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL's modifiers and the key really pressed are not carried over, so a command makes the same
    // event whatever key or button gave it.
    event.key.keysym.sym = defaultKeyOf(command);
    event.key.keysym.mod = KMOD_NONE;
    return event;
}

SDL_Event mouseEventOf(const Input& input) {
    SDL_Event event{};
    const auto x = static_cast<Uint16>(input.at.x);
    const auto y = static_cast<Uint16>(input.at.y);
    // Only the place is filled in; the relative motion and the held buttons stay zero.
    if (input.kind == InputKind::PointerMoved) {
        event.type = SDL_MOUSEMOTION;
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    const bool down = input.kind == InputKind::ButtonPressed;
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = input.button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

}  // namespace

SDL_Event rulesEventOf(const Input& input) {
    switch (input.kind) {
        case InputKind::CommandPressed: return keyEventOf(input.command, true);
        case InputKind::CommandReleased: return keyEventOf(input.command, false);
        case InputKind::PointerMoved:
        case InputKind::ButtonPressed:
        case InputKind::ButtonReleased: return mouseEventOf(input);
        default: return input.event;
    }
}

void giveToRules(const Input& input) {
    if (input.kind == InputKind::PointerMoved) heardPointer.heardAt(input.inWindow);
    // Has to come before the press is delivered, as the menu's click acts on the item highlighted
    // at that moment.
    if (input.kind == InputKind::ButtonPressed) moveToPress(input);
    deliver(input);
}

// Skips moveToPress, because the recording already has the motions added there and they must not
// be made a second time.
void giveRecordedToRules(const Input& input) { deliver(input); }

void holdBack(const Input& input) {
    // Filtered as in deliver, so heldInputs keeps no account of inputs the rules would never have
    // been given.
    if (forTheRules(input)) heldInputs.heldBack(input);
}

void giveReleasesAfterPause() {
    // Given through deliver like other inputs, so a recorder hears these releases at the moment
    // they take effect.
    for (const Input& release : heldInputs.takeReleases()) deliver(release);
}

void rulesHeardPointerAt(PointerPosition windowPlace) { heardPointer.heardAt(windowPlace); }
