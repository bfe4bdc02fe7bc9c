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

bool gameInPlay() { return !menu().titleMode && !menu().gameOverMode; }

bool overlayAsks() { return requests.overlayAsks != nullptr && requests.overlayAsks(); }

bool pauseWanted() { return gameInPlay() && (requests.player || requests.windowLost != 0 || overlayAsks()); }

void startPause() {
    setGamePaused(true);
    stopGameClocks();
    soundBank().pauseAll();
}

void endPause() {
    setGamePaused(false);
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
    if (wanted && !gamePaused()) startPause();
    if (!wanted && gamePaused()) endPause();
}

}  // namespace

void setPauseRequestSource(bool (*asks)()) { requests.overlayAsks = asks; }

void followPauseRequests() { settlePause(); }

bool takePauseCommand(const Input& input) {
    if (input.command != Command::Pause || (!input.isPress() && !input.isRelease())) return false;
    if (input.isPress() && gameInPlay()) {
        requests.player = !requests.player;
        settlePause();
    }
    return true;
}

void followWindowFocus(const SDL_ActiveEvent& active) {
    const Uint8 states = active.state & LookingAwayStates;
    if (states == 0) return;
    if (active.gain == 0 && gameInPlay()) requests.windowLost |= states;
    // Each state is cleared on its own: after losing focus and being minimised, regaining focus
    // alone keeps the pause. Gains count outside play as well.
    if (active.gain != 0) requests.windowLost &= static_cast<Uint8>(~states);
    settlePause();
}
