#include "base/GameTap.h"

namespace {
GameTap* activeTap = nullptr;
bool inPass = false;
void (*gameOverListener)() = nullptr;
}  // namespace

void setGameTap(GameTap* tap) { activeTap = tap; }

GameTap* tapInPass() { return inPass ? activeTap : nullptr; }

void beginTappedPass() {
    inPass = true;
    if (activeTap != nullptr) activeTap->passStarted();
}

void endTappedPass() {
    if (activeTap != nullptr) activeTap->passEnded();
    inPass = false;
}

void tapNewGameStarted() {
    if (activeTap != nullptr) activeTap->newGameStarted();
}

void setGameOverListener(void (*listener)()) { gameOverListener = listener; }

void tapGameOverReached() {
    if (activeTap != nullptr) activeTap->gameOverReached();
    if (gameOverListener != nullptr) gameOverListener();
}
