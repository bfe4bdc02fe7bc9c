/*
 * Builds the long-lived objects on the heap, keeps them in file-local pointers and hands them out
 * as references. constructSingletons() must run before any accessor, because each one dereferences
 * its pointer unchecked. Exit handlers later delete the objects and null the pointers.
 */
#include "base/Singletons.h"
#include "app/BuildSingletons.h"

#include "app/Display.h"
#include "app/KeptSettings.h"
#include "app/Pause.h"
#include "app/WindowPlace.h"

#include "achievements/AchievementScreen.h"
#include "audio/SoundBank.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "options/OptionsPage.h"
#include "overlay/OverlayStack.h"
#include "tutorial/Tutorial.h"

#include <cstdlib>

namespace {
Game* gameInstance = nullptr;
SoundBank* soundBankInstance = nullptr;
Menu* menuInstance = nullptr;
AchievementScreen* achievementScreenInstance = nullptr;

// Takes the pointer by reference, so the null lands in the global itself and not in a copy.
template <typename T>
void destroy(T*& instance) {
    delete instance;
    instance = nullptr;
}
}  // namespace

void constructSingletons() {
    gameInstance = new Game();
    // Handlers run in reverse order of registration, so registering each right after its object is
    // built destroys the achievement screen first and the game last.
    std::atexit([] { destroy(gameInstance); });
    soundBankInstance = new SoundBank();
    std::atexit([] { destroy(soundBankInstance); });
    menuInstance = new Menu();
    std::atexit([] { destroy(menuInstance); });
    achievementScreenInstance = new AchievementScreen();
    std::atexit([] { destroy(achievementScreenInstance); });
    // Shown over the game, they read the four objects: they come last.
    startOverlays();
    startFirstSteps();
    startOptions(WindowControl{currentDisplayChoice, largestFittingScale, showAndKeepDisplay, windowSizedByGame(),
                               fittingFactorInTenths});
    // Help open over a game in play stands the game still.
    setPauseRequestSource(overlaysWantPause);
}

Game& game() { return *gameInstance; }
SoundBank& soundBank() { return *soundBankInstance; }
Menu& menu() { return *menuInstance; }
AchievementScreen& achievementScreen() { return *achievementScreenInstance; }
