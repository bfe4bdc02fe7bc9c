/*
 * Shows the numbers of the game in play for as long as the scores key is down. takeInput keeps
 * held_ and the best score, shown adds the test for the title and game over, and paint reads the
 * live game at each call.
 */
#include "overlay/ScoreOverlay.h"

#include "board/DifficultyNames.h"
#include "game/Game.h"
#include "game/HighScore.h"
#include "overlay/ScoresKey.h"
#include "overlay/ScoresPainter.h"

namespace {

// The key's release may never come once the window has lost the keyboard.
bool keyboardLost(const Input& input) {
    const SDL_Event& event = input.event;
    return input.kind == InputKind::Window && event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
           (event.active.state & SDL_APPINPUTFOCUS) != 0;
}

}  // namespace

bool ScoreOverlay::takeInput(const Input& input) {
    if (input.pressed(Command::Scores) && !atTitleOrGameOver()) {
        held_ = true;
        bestScore_ = readHighScore();
        return true;
    }
    // The release is taken only when the press was: a press ignored at the title leaves its
    // release to others as well.
    if (input.released(Command::Scores)) {
        const bool wasHeld = held_;
        held_ = false;
        return wasHeld;
    }
    if (keyboardLost(input)) held_ = false;
    return false;
}

// Asked again here because the game can end with the key still down; held_ alone would keep the
// panel up.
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
