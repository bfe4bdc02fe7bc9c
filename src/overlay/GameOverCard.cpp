#include "overlay/GameOverCard.h"

#include "game/Game.h"
#include "game/HighScore.h"
#include "overlay/BestGamesOverlay.h"
#include "overlay/BestGamesSource.h"
#include "overlay/ScoresKey.h"
#include "overlay/ScoresPainter.h"

namespace {

// The commands that work the menu at game over (and the menu's own, which
// closes overlays everywhere); each also closes the card.
bool worksTheMenu(Command command) {
    switch (command) {
        case Command::Left:
        case Command::Right:
        case Command::Up:
        case Command::Down:
        case Command::Release:
        case Command::Action:
        case Command::Menu: return true;
        default: return false;
    }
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
    online_.clear();
}

bool GameOverCard::shown() const { return open_ && menu().gameOverMode != 0; }

bool GameOverCard::takeInput(const Input& input) {
    if (!shown()) return false;
    if (input.pressed(Command::Scores)) {
        open_ = false;
        bestGamesOverlay().open(TableStart::NewestGame);
        return true;
    }
    if (input.kind == InputKind::CommandPressed && worksTheMenu(input.command)) open_ = false;
    if (input.kind == InputKind::ButtonPressed) open_ = false;
    // Left to the menu, which acts on it as if the card had not been there.
    return false;
}

void GameOverCard::paint(SDL_Surface* presented) const {
    paintGameOverCard(presented, GameOverSummary{total_, rounds_, newBest_, online_});
}

GameOverCard& gameOverCard() {
    static GameOverCard card;
    return card;
}
