#include "overlay/ScoreOverlays.h"

#include "base/GameTap.h"
#include "overlay/BestGamesOverlay.h"
#include "overlay/GameOverCard.h"
#include "overlay/ScoreOverlay.h"

namespace {
void openGameOverCard() { gameOverCard().open(); }
}  // namespace

void addScoreOverlays(OverlayStack& stack) {
    stack.add(scoreOverlay(), OverlayLayer::Scores);
    stack.add(bestGamesOverlay(), OverlayLayer::BestGames);
    // After the table: offered the scores key first, it hands over to the table.
    stack.add(gameOverCard(), OverlayLayer::BestGames);
    setGameOverListener(openGameOverCard);
}
