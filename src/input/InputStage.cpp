/*
 * Reads each SDL event into zero or more Inputs. readEvent sorts by event type: keys go through
 * readKey, the mouse through readPointer and the pad through readPad, while readRulesEvent is a
 * separate way in for recorded events. For keys and pad buttons, catching comes first and takes
 * the event before any binding is looked up. The switches, the lists of caught presses, the pad's
 * reader and the pointer filter are kept between events, so a release is read in the light of the
 * press before it.
 */
#include "input/InputStage.h"

#include "input/GamepadInput.h"
#include "input/KeyBindings.h"
#include "input/PointerMotion.h"
#include "input/RulesDoor.h"

#include <algorithm>
#include <optional>

namespace {

bool gamepadOn = true;
GamepadInput gamepad;
PointerMotion pointerMotion;
// Alt+Return's Return was taken on its way down; its release is taken too.
bool returnTakenForFullscreen = false;
bool catching = false;
// The keys and buttons caught while down: their releases are nobody's.
std::vector<SDLKey> caughtKeys;
std::vector<int> caughtButtons;
constexpr Uint8 FirstJoystick = 0;

// The shell's keys that no command of the player's may take, and the keys
// that stand for a command beside the one a player may choose for it.
struct FixedKey {
    SDLKey key;
    Command command;
};

// Searched only after the player's own bindings. Two keys may share a command, as Delete and
// Backspace do.
constexpr FixedKey FixedKeys[] = {
    {SDLK_F11, Command::Fullscreen},       {SDLK_MINUS, Command::EffectsDown},
    {SDLK_EQUALS, Command::EffectsUp},     {SDLK_LEFTBRACKET, Command::MusicDown},
    {SDLK_RIGHTBRACKET, Command::MusicUp}, {SDLK_m, Command::MusicMute},
    {SDLK_PAGEUP, Command::PagePrevious},  {SDLK_PAGEDOWN, Command::PageNext},
    {SDLK_PAUSE, Command::Pause},          {SDLK_QUESTION, Command::Help},
    {SDLK_DELETE, Command::BackToDefault}, {SDLK_BACKSPACE, Command::BackToDefault},
};

Command fixedCommandOf(const SDL_keysym& key) {
    // Most layouts send "?" as Shift and "/".
    if (key.sym == SDLK_SLASH && (key.mod & KMOD_SHIFT) != 0) return Command::Help;
    for (const FixedKey& fixed : FixedKeys) {
        if (fixed.key == key.sym) return fixed.command;
    }
    return Command::None;
}

Input commandInput(Command command, bool down, const SDL_Event& event) {
    Input input;
    input.kind = down ? InputKind::CommandPressed : InputKind::CommandReleased;
    input.command = command;
    input.event = event;
    return input;
}

// Alt+Return switches the display, and its Return is no Release.
bool takeAltReturn(const SDL_KeyboardEvent& key, bool down) {
    if (key.keysym.sym != SDLK_RETURN) return false;
    if (down && (key.keysym.mod & KMOD_ALT) != 0) {
        returnTakenForFullscreen = true;
        return true;
    }
    // Goes by the flag and not by Alt, which may have been let go before Return.
    if (!down && returnTakenForFullscreen) {
        returnTakenForFullscreen = false;
        return true;
    }
    return false;
}

template <typename T>
bool forgetCaught(std::vector<T>& caught, T which) {
    const auto found = std::find(caught.begin(), caught.end(), which);
    if (found == caught.end()) return false;
    caught.erase(found);
    return true;
}

Input caughtInput(InputKind kind, const SDL_Event& event) {
    Input input;
    input.kind = kind;
    input.event = event;
    return input;
}

// A caught press comes as it is; its release is used up here.
std::optional<std::vector<Input>> readCaughtKey(const SDL_Event& event) {
    const SDLKey key = event.key.keysym.sym;
    if (event.type == SDL_KEYUP) {
        // An empty vector means the event is used up with nothing to report; nullopt means it was
        // not caught and readKey goes on with it. Tested whether or not catching is still on.
        if (forgetCaught(caughtKeys, key)) return std::vector<Input>{};
        return std::nullopt;
    }
    if (!catching) return std::nullopt;
    caughtKeys.push_back(key);
    Input input = caughtInput(InputKind::KeyCaught, event);
    input.key = key;
    return std::vector<Input>{input};
}

std::optional<std::vector<Input>> readCaughtButton(const SDL_Event& event) {
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) return std::nullopt;
    if (event.jbutton.which != FirstJoystick) return std::nullopt;
    const int button = event.jbutton.button;
    if (event.type == SDL_JOYBUTTONUP) {
        if (forgetCaught(caughtButtons, button)) return std::vector<Input>{};
        return std::nullopt;
    }
    // With the pad switched off a press is not caught, yet the release above is still matched.
    if (!catching || !gamepadOn) return std::nullopt;
    caughtButtons.push_back(button);
    Input input = caughtInput(InputKind::PadButtonCaught, event);
    input.padButton = button;
    input.fromPad = true;
    return std::vector<Input>{input};
}

std::vector<Input> readKey(const SDL_Event& event) {
    // The order decides who gets the key: a catch, then Alt+Return, then the player's bindings,
    // then the fixed keys. Alt+Return must come before the bindings, or its Return would be read
    // as the command bound to that key.
    if (const auto caught = readCaughtKey(event)) return *caught;
    const SDL_KeyboardEvent& key = event.key;
    const bool down = event.type == SDL_KEYDOWN;
    if (takeAltReturn(key, down)) return {commandInput(Command::Fullscreen, down, event)};
    Command command = playerKeyBindings().commandOfKey(key.keysym.sym);
    if (command == Command::None) command = fixedCommandOf(key.keysym);
    if (command == Command::None) return {};
    return {commandInput(command, down, event)};
}

PointerPosition windowPlaceOf(const SDL_Event& event) {
    // The event is a union: the motion and button members must each be read only for their own
    // event types.
    if (event.type == SDL_MOUSEMOTION) return PointerPosition{event.motion.x, event.motion.y};
    return PointerPosition{event.button.x, event.button.y};
}

Input pointerInput(const SDL_Event& event) {
    Input input;
    switch (event.type) {
        case SDL_MOUSEMOTION: input.kind = InputKind::PointerMoved; break;
        case SDL_MOUSEBUTTONDOWN: input.kind = InputKind::ButtonPressed; break;
        default: input.kind = InputKind::ButtonReleased; break;
    }
    if (event.type != SDL_MOUSEMOTION) input.button = event.button.button;
    input.inWindow = windowPlaceOf(event);
    input.at = toGamePoint(input.inWindow, pointerPlacement());
    input.event = event;
    return input;
}

std::vector<Input> readPointer(const SDL_Event& event) {
    // Presses and releases skip the filter, so a dropped motion never costs a click.
    if (event.type == SDL_MOUSEMOTION && !pointerMotion.moves(event.motion)) return {};
    return {pointerInput(event)};
}

std::vector<Input> readPad(const SDL_Event& event) {
    if (const auto caught = readCaughtButton(event)) return *caught;
    std::vector<Input> inputs;
    if (!gamepadOn) return inputs;
    // One event can give several inputs, such as Left let go and Right pressed in a stick's swing;
    // each carries the same SDL event.
    for (const CommandAction& action : gamepad.translate(event)) {
        Input input = commandInput(action.command, action.down, event);
        input.fromPad = true;
        inputs.push_back(input);
    }
    return inputs;
}

Input eventInput(InputKind kind, const SDL_Event& event) {
    Input input;
    input.kind = kind;
    input.event = event;
    return input;
}

}  // namespace

std::vector<Input> readEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return readKey(event);
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return readPointer(event);
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION: return readPad(event);
        case SDL_ACTIVEEVENT:
        case SDL_VIDEOEXPOSE:
        case SDL_VIDEORESIZE: return {eventInput(InputKind::Window, event)};
        case SDL_QUIT: return {eventInput(InputKind::Quit, event)};
        default: return {eventInput(InputKind::Other, event)};
    }
}

// Leaves the lists of caught presses alone: a key that is still down when catching ends has its
// release used up all the same, instead of reaching a command.
void catchPresses(bool on) { catching = on; }

void setGamepadEnabled(bool on) { gamepadOn = on; }
bool gamepadEnabled() { return gamepadOn; }

void pointerRestsAt(PointerPosition where) {
    pointerMotion.restsAt(where);
    // The filter and the rules' record get the same place, so the two start from one account of
    // the pointer.
    rulesHeardPointerAt(where);
}

// A recorded key is the default key of a rules' command; a recorded mouse
// event is already in the game's pixels.
std::vector<Input> readRulesEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Command command = commandOfDefaultKey(event.key.keysym.sym);
            // Command::None is numbered after the rules' commands, so an unknown key fails this
            // test just as the shell's keys do, such as P for Pause.
            if (!isRulesCommand(command)) return {};
            return {commandInput(command, event.type == SDL_KEYDOWN, event)};
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Input input = pointerInput(event);
            // Overwrites the place pointerInput worked out from the window's placement, which
            // would convert a recorded place a second time.
            input.at = windowPlaceOf(event);
            return {input};
        }
        case SDL_ACTIVEEVENT: return {eventInput(InputKind::Window, event)};
        default: return {};
    }
}
