#include "input/InputStage.h"

#include "input/GamepadInput.h"
#include "input/KeyBindings.h"
#include "input/PointerMotion.h"
#include "input/RulesDoor.h"

namespace {

bool gamepadOn = true;
GamepadInput gamepad;
PointerMotion pointerMotion;
// Alt+Return's Return was taken on its way down; its release is taken too.
bool returnTakenForFullscreen = false;

// The shell's keys that no command of the player's may take, and the keys
// that stand for a command beside the one a player may choose for it.
struct FixedKey {
    SDLKey key;
    Command command;
};

constexpr FixedKey FixedKeys[] = {
    {SDLK_F11, Command::Fullscreen},        {SDLK_MINUS, Command::EffectsDown},    {SDLK_EQUALS, Command::EffectsUp},
    {SDLK_LEFTBRACKET, Command::MusicDown}, {SDLK_RIGHTBRACKET, Command::MusicUp}, {SDLK_m, Command::MusicMute},
    {SDLK_PAGEUP, Command::PagePrevious},   {SDLK_PAGEDOWN, Command::PageNext},    {SDLK_PAUSE, Command::Pause},
    {SDLK_QUESTION, Command::Help},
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
    if (!down && returnTakenForFullscreen) {
        returnTakenForFullscreen = false;
        return true;
    }
    return false;
}

std::vector<Input> readKey(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    const bool down = event.type == SDL_KEYDOWN;
    if (takeAltReturn(key, down)) return {commandInput(Command::Fullscreen, down, event)};
    Command command = playerKeyBindings().commandOfKey(key.keysym.sym);
    if (command == Command::None) command = fixedCommandOf(key.keysym);
    if (command == Command::None) return {};
    return {commandInput(command, down, event)};
}

PointerPosition windowPlaceOf(const SDL_Event& event) {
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
    if (event.type == SDL_MOUSEMOTION && !pointerMotion.moves(event.motion)) return {};
    return {pointerInput(event)};
}

std::vector<Input> readPad(const SDL_Event& event) {
    std::vector<Input> inputs;
    if (!gamepadOn) return inputs;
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

void setGamepadEnabled(bool on) { gamepadOn = on; }
bool gamepadEnabled() { return gamepadOn; }

void pointerRestsAt(PointerPosition where) {
    pointerMotion.restsAt(where);
    rulesHeardPointerAt(where);
}

// A recorded key is the default key of a rules' command; a recorded mouse
// event is already in the game's pixels.
std::vector<Input> readRulesEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Command command = commandOfDefaultKey(event.key.keysym.sym);
            if (!isRulesCommand(command)) return {};
            return {commandInput(command, event.type == SDL_KEYDOWN, event)};
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Input input = pointerInput(event);
            input.at = windowPlaceOf(event);
            return {input};
        }
        case SDL_ACTIVEEVENT: return {eventInput(InputKind::Window, event)};
        default: return {};
    }
}
