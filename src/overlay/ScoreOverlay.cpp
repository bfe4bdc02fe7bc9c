/*
 * Tracks whether the scores key is held and, while it is, paints figures read from the running
 * game at each paint. The best score is the exception: it is read at the key press and reused
 * until the next one.
 */
#include "overlay/ScoreOverlay.h"

#include "board/DifficultyNames.h"
#include "game/Game.h"
#include "game/HighScore.h"
#include "overlay/ScoresKey.h"
#include "overlay/ScoresPainter.h"

namespace {

bool isScoresKeyUp(const SDL_Event& event) { return event.type == SDL_KEYUP && event.key.keysym.sym == scoresKey(); }

// The key's release may never come once the window has lost the keyboard.
bool keyboardLost(const SDL_Event& event) {
    return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 && (event.active.state & SDL_APPINPUTFOCUS) != 0;
}

}  // namespace

bool ScoreOverlay::takeEvent(const SDL_Event& event) {
    if (isKeyDown(event, scoresKey()) && !atTitleOrGameOver()) {
        held_ = true;
        bestScore_ = readHighScore();
        return true;
    }
    if (isScoresKeyUp(event)) {
        // A release is claimed only if its press was taken here; otherwise it is passed on.
        const bool wasHeld = held_;
        held_ = false;
        return wasHeld;
    }
    if (keyboardLost(event)) held_ = false;
    return false;
}

// The key may still be down when the game ends, so the place is asked again.
bool ScoreOverlay::shown() const { return held_ && !atTitleOrGameOver(); }

void ScoreOverlay::paint(SDL_Surface* presented) const {
    const Game& g = game();
    paintScoreNumbers(presented, ScoreNumbers{g.roundsPlayed + 1, g.roundPoints, g.roundTarget, g.totalScore,
                                              difficultyName(g.difficulty), bestScore_});
}

ScoreOverlay& scoreOverlay() {
    static ScoreOverlay overlay;
    return overlay;
}
