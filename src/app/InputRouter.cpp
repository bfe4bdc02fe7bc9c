/*
 * Turns SDL's input events into calls on the menu, the panels and the achievement screen. An event
 * first passes the record of held inputs, which can stop it, and is then handled according to its
 * type. A joystick event becomes key events, which go through the same path one by one. While the
 * game is paused, events only update that record, and the releases it owes are routed once play
 * resumes. What a key press does depends on the panel in focus and on whether the action key is
 * held.
 */
#include "app/InputRouter.h"

#include "achievements/AchievementScreen.h"
#include "app/GamepadKeys.h"
#include "app/HeldInputs.h"
#include "audio/SoundBank.h"
#include "base/GameTap.h"
#include "base/PanelInput.h"
#include "base/Pointer.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "game/Game.h"
#include "menu/Menu.h"

#include <vector>

namespace {

bool gamepadOn = true;
GamepadKeys gamepad;
HeldInputs heldInputs;

bool menuOpen() { return menu().isOpen(); }

// Escape and the right button: only outside the title and game over.
void toggleMenu() {
    if (menu().titleMode || menu().gameOverMode) return;
    menu().setOpen(!menu().isOpen());
}

// DirectionNone doubles as the sign that the key is no arrow, which lets routeKeyToGrid leave it
// to the other panels.
int gridDirectionOf(SDLKey key) {
    switch (key) {
        case SDLK_UP: return DirectionUp;
        case SDLK_DOWN: return DirectionDown;
        case SDLK_LEFT: return DirectionLeft;
        case SDLK_RIGHT: return DirectionRight;
        default: return DirectionNone;
    }
}

bool isActionKey(SDLKey key) { return key == SDLK_RETURN || key == SDLK_e; }

void routeLeftPress() {
    const PointerPosition pointer = currentPointer();
    // The menu's state is asked again before each step because the step before may have changed
    // it. If this click closes the menu, the same press goes on to the grid, the ball release and
    // the bonus bar; if it stays open, they get nothing.
    if (menuOpen()) menu().click();
    if (!menuOpen()) game().tileGrid.mouseButton(ButtonAction::Pressed);
    if (!menuOpen()) game().ballRelease.mouseButton(ButtonAction::Pressed);
    if (!menuOpen()) game().bonusBar.click();
    if (achievementScreen().visible) achievementScreen().click(pointer.x, pointer.y);
}

void routeMouseButtonDown(const SDL_MouseButtonEvent& button) {
    if (button.button == SDL_BUTTON_LEFT) routeLeftPress();
    else if (button.button == SDL_BUTTON_RIGHT) toggleMenu();
}

void routeMouseButtonUp(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT) return;
    if (!menuOpen()) game().tileGrid.mouseButton(ButtonAction::Released);
    if (!menuOpen()) game().ballRelease.mouseButton(ButtonAction::Released);
}

void routeMouseMotion() {
    if (menuOpen()) menu().hover();
    if (!menuOpen()) game().tileGrid.mouseMove();
    if (!menuOpen()) game().bonusBar.hover();
}

// With the menu open the arrows belong to it; true when the key is used up.
bool routeKeyToMenu(SDLKey key) {
    if (!menuOpen()) return false;
    switch (key) {
        // Up and down move nothing in the menu but still count as used, so they cannot move the
        // grid's cursor behind it.
        case SDLK_UP:
        case SDLK_DOWN: return true;
        case SDLK_LEFT: menu().moveSelection(SelectionStep::Previous); return true;
        case SDLK_RIGHT: menu().moveSelection(SelectionStep::Next); return true;
        default: return false;
    }
}

// True when the focused grid took the key ("e" or an arrow): the other
// panels' steps are then skipped.
bool routeKeyToGrid(SDLKey key) {
    if (focus != FocusTileGrid) return false;
    if (key == SDLK_e) {
        actionKeyHeld = 1;
        return true;
    }
    const int direction = gridDirectionOf(key);
    if (direction == DirectionNone) return false;
    // With "e" held, Left slides a tile left; without it, Left only moves the cursor.
    if (actionKeyHeld) game().tileGrid.slideTile(direction);
    else game().tileGrid.moveCursor(direction);
    return true;
}

void routeKeyToRelease(SDLKey key) {
    if (focus != FocusBallRelease) return;
    if (key == SDLK_LEFT) game().ballRelease.moveSelection(SelectionStep::Previous);
    else if (key == SDLK_RIGHT) game().ballRelease.moveSelection(SelectionStep::Next);
    else if (isActionKey(key)) game().ballRelease.startRelease();
}

void routeKeyToBonusBar(SDLKey key) {
    if (focus != FocusBonusBar) return;
    if (key == SDLK_LEFT) game().bonusBar.moveSelection(SelectionStep::Previous);
    else if (key == SDLK_RIGHT) game().bonusBar.moveSelection(SelectionStep::Next);
    else if (isActionKey(key)) game().bonusBar.useSelected();
}

void routeBonusSlotKey(SDLKey key) {
    // Needs SDL's F1 to F6 symbols to be consecutive: F1 gives slot 0 and F6 slot 5, whichever
    // panel has the focus.
    if (key >= SDLK_F1 && key <= SDLK_F6) game().bonusBar.useSlot(key - SDLK_F1);
}

void callBall() {
    if (menuOpen()) return;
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
    // The bonus bar is the last stop, so the focus goes from it back to the grid instead of one
    // further.
    focus = focus == FocusBonusBar ? FocusTileGrid : focus + 1;
    game().startFocusHighlight();
    soundBank().play(focusSound(focus));
}

void routeKeyDown(SDLKey key) {
    if (routeKeyToMenu(key)) return;
    if (!routeKeyToGrid(key)) {
        routeKeyToRelease(key);
        routeKeyToBonusBar(key);
        routeBonusSlotKey(key);
    }
    // Stands outside the block above, so that an "e" the focused grid has taken still chooses in
    // an open menu.
    if (isActionKey(key) && menuOpen()) menu().choose();
    if (key == SDLK_q) callBall();
    if (key == SDLK_r) cycleFocus();
    if (key == SDLK_ESCAPE) toggleMenu();
}

void routeKeyUp(SDLKey key) {
    if (focus == FocusBallRelease && key == SDLK_RETURN) game().ballRelease.stopRelease();
    if (focus == FocusTileGrid && key == SDLK_e) actionKeyHeld = 0;
}

// The window lost the keyboard or was minimised: a game in play opens its
// in-game menu, which stays open when the player comes back (the shell
// pauses the game meanwhile). The pointer merely leaving the window changes
// nothing.
void openMenuWhenLookedAway(const SDL_ActiveEvent& active) {
    // The state is a set of bits: a loss that names only the mouse focus leaves nothing after the
    // mask and is ignored.
    if (active.gain != 0 || (active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) == 0) return;
    if (menu().titleMode || menu().gameOverMode || menuOpen()) return;
    menu().setOpen(true);
}

bool isGamepadEvent(const SDL_Event& event) {
    return event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP || event.type == SDL_JOYAXISMOTION ||
           event.type == SDL_JOYHATMOTION;
}

// The key events that one event of the pad stands for.
std::vector<SDL_Event> gamepadKeyEvents(const SDL_Event& event) {
    std::vector<SDL_Event> keys;
    // While the pad is off its events do not reach the translator either, so the directions it
    // holds stay as they were.
    if (!gamepadOn) return keys;
    for (const KeyAction& action : gamepad.translate(event)) {
        SDL_Event key{};
        key.type = action.down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.type = key.type;
        key.key.state = action.down ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.sym = action.key;
        key.key.keysym.mod = KMOD_NONE;
        keys.push_back(key);
    }
    return keys;
}

// Each press or release of the pad is routed as the key event it stands for.
void routeGamepad(const SDL_Event& event) {
    // These are plain key events, so the call back into routeEvent goes one level deep and no
    // further.
    for (const SDL_Event& key : gamepadKeyEvents(event)) routeEvent(key);
}

}  // namespace

void setGamepadEnabled(bool on) { gamepadOn = on; }
bool gamepadEnabled() { return gamepadOn; }

void routeEvent(const SDL_Event& event) {
    // Comes before the tap, so that a release the rules must not see is not reported there either.
    // The keys made from a pad event are each checked here in their own turn.
    if (!heldInputs.letThrough(event)) return;
    // A pad's events are heard as the keys they turn into, routed below.
    GameTap* tap = tapInPass();
    if (tap != nullptr && !isGamepadEvent(event)) tap->eventRouted(event);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: routeMouseButtonDown(event.button); break;
        case SDL_MOUSEBUTTONUP: routeMouseButtonUp(event.button); break;
        case SDL_MOUSEMOTION: routeMouseMotion(); break;
        case SDL_KEYDOWN: routeKeyDown(event.key.keysym.sym); break;
        case SDL_KEYUP: routeKeyUp(event.key.keysym.sym); break;
        case SDL_ACTIVEEVENT: openMenuWhenLookedAway(event.active); break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION: routeGamepad(event); break;
        default: break;
    }
}

void holdBackEvent(const SDL_Event& event) {
    if (!isGamepadEvent(event)) {
        heldInputs.heldBack(event);
        return;
    }
    // The pad is translated even during a pause, to keep its held directions current. If the d-pad
    // held Left when the pause began and is let go during it, the translator gives Left's release,
    // which is noted here for later.
    for (const SDL_Event& key : gamepadKeyEvents(event)) heldInputs.heldBack(key);
}

void routeReleasesAfterPause() {
    // The releases take the normal route, so letThrough also strikes them from what is held down.
    // The loop runs over a list handed out by value, which routing cannot change under it.
    for (const SDL_Event& release : heldInputs.takeReleases()) routeEvent(release);
}
