#include "overlay/GameOverCard.h"

#include "game/Game.h"
#include "game/HighScore.h"
#include "overlay/BestGamesOverlay.h"
#include "overlay/BestGamesSource.h"
#include "overlay/ScoresKey.h"
#include "overlay/ScoresPainter.h"

namespace {

// The keys that work the menu at game over (and Escape, which closes
// overlays everywhere); each also closes the card.
bool worksTheMenu(SDLKey key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_RETURN:
        case SDLK_e:
        case SDLK_ESCAPE: return true;
        default: return false;
    }
}

bool isPadEvent(const SDL_Event& event) {
    return event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP || event.type == SDL_JOYAXISMOTION ||
           event.type == SDL_JOYHATMOTION;
}

// A new best takes the table's first place or beats the best score kept,
// both as they stood before this game. A game of no points is never one,
// even the first game of an empty table.
bool isNewBest(int total, const BestGamesSource& source) {
    const BestGames table = source.table ? source.table() : BestGames{};
    const int tableBest = table.empty() ? 0 : table.front().total;
    return total > 0 && (total > tableBest || total > readHighScore());
}

}  // namespace

void GameOverCard::open() {
    const BestGamesSource* source = bestGamesSource();
    // A replay being watched has no table and no card.
    if (source == nullptr) return;
    const Game& g = game();
    open_ = true;
    total_ = g.totalScore;
    rounds_ = g.roundsPlayed;
    newBest_ = isNewBest(total_, *source);
}

bool GameOverCard::shown() const { return open_ && menu().gameOverMode != 0; }

bool GameOverCard::takeEvent(const SDL_Event& event) {
    if (!shown()) return false;
    if (isKeyDown(event, scoresKey())) {
        open_ = false;
        bestGamesOverlay().open(TableStart::NewestGame);
        return true;
    }
    if (event.type == SDL_KEYDOWN && worksTheMenu(event.key.keysym.sym)) open_ = false;
    if (event.type == SDL_MOUSEBUTTONDOWN) open_ = false;
    if (isPadEvent(event)) takePad(event);
    // Left to the menu, which acts on it as if the card had not been there.
    return false;
}

void GameOverCard::takePad(const SDL_Event& event) {
    for (const KeyAction& action : pad_.translate(event)) {
        if (action.down && worksTheMenu(action.key)) open_ = false;
    }
}

void GameOverCard::paint(SDL_Surface* presented) const {
    paintGameOverCard(presented, GameOverSummary{total_, rounds_, newBest_});
}

GameOverCard& gameOverCard() {
    static GameOverCard card;
    return card;
}
