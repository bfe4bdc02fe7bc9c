#include "app/Pause.h"

#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/Singletons.h"
#include "menu/Menu.h"

namespace {

constexpr Uint8 LookingAwayStates = SDL_APPINPUTFOCUS | SDL_APPACTIVE;

struct PauseRequests {
    bool player = false;
    // What the window lost during the game (its keyboard focus, its place on
    // the screen) and has not had back.
    Uint8 windowLost = 0;
    bool (*overlayAsks)() = nullptr;
};

PauseRequests requests;
bool paused = false;

bool gameInPlay() { return !menu().titleMode && !menu().gameOverMode; }

bool overlayAsks() { return requests.overlayAsks != nullptr && requests.overlayAsks(); }

bool pauseWanted() { return gameInPlay() && (requests.player || requests.windowLost != 0 || overlayAsks()); }

void startPause() {
    paused = true;
    stopGameClocks();
    soundBank().pauseAll();
}

void endPause() {
    paused = false;
    restartGameClocks();
    soundBank().resumeAll();
}

void settlePause() {
    // A game that has left play takes no pause of its own into the next one.
    if (!gameInPlay()) {
        requests.player = false;
        requests.windowLost = 0;
    }
    const bool wanted = pauseWanted();
    if (wanted && !paused) startPause();
    if (!wanted && paused) endPause();
}

bool isPauseKey(SDLKey key) { return key == PauseLetterKey || key == PauseBreakKey; }

}  // namespace

bool gamePaused() { return paused; }

void setPauseRequestSource(bool (*asks)()) { requests.overlayAsks = asks; }

void followPauseRequests() { settlePause(); }

bool takePauseKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    if (!isPauseKey(event.key.keysym.sym)) return false;
    if (event.type == SDL_KEYDOWN && gameInPlay()) {
        requests.player = !requests.player;
        settlePause();
    }
    return true;
}

void followWindowFocus(const SDL_ActiveEvent& active) {
    const Uint8 states = active.state & LookingAwayStates;
    if (states == 0) return;
    if (active.gain == 0 && gameInPlay()) requests.windowLost |= states;
    if (active.gain != 0) requests.windowLost &= static_cast<Uint8>(~states);
    settlePause();
}
