/*
 * Keeps the tap, the pass flag and the lesson flags, and passes game events on to whoever is set.
 * Reads can reach the tap only between beginTappedPass and endTappedPass.
 */
#include "base/GameTap.h"

#include "base/Ticket.h"

namespace {
GameTap* activeTap = nullptr;
bool inPass = false;
void (*gameOverListener)() = nullptr;
bool lessonAsked = false;
bool lessonGame = false;
}  // namespace

void setGameTap(GameTap* tap) { activeTap = tap; }

GameTap* tapInPass() { return inPass ? activeTap : nullptr; }

void beginTappedPass() {
    // Set first, so that a read made from within passStarted already goes through the tap;
    // endTappedPass likewise clears it last.
    inPass = true;
    if (activeTap != nullptr) activeTap->passStarted();
}

void endTappedPass() {
    if (activeTap != nullptr) activeTap->passEnded();
    inPass = false;
}

void tapNewGameStarted() {
    lessonGame = lessonAsked;
    // The request is used up here, so the game after this one is no lesson unless asked for again.
    lessonAsked = false;
    // The game before hears that it ended before the new one takes its luck.
    if (activeTap != nullptr) {
        if (lessonGame) activeTap->lessonStarted();
        else activeTap->newGameStarted();
    }
    dealHeldTicket(lessonGame);
}

void setGameOverListener(void (*listener)()) { gameOverListener = listener; }

void tapGameOverReached() {
    if (lessonGame) return;
    if (activeTap != nullptr) activeTap->gameOverReached();
    if (gameOverListener != nullptr) gameOverListener();
}

void askForLessonGame() { lessonAsked = true; }

bool lessonGameInProgress() { return lessonGame; }

void endLessonGame() {
    lessonGame = false;
    lessonAsked = false;
}
