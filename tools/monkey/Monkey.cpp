#include "Monkey.h"

#include "HeadlessSession.h"
#include "ScenarioFiles.h"
#include "ScriptRunner.h"

#include "achievements/AchievementScreen.h"
#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "input/RulesDoor.h"
#include "menu/Menu.h"
#include "release/BallRelease.h"
#include "tutorial/Tutorial.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The settings page's own items: the difficulty face and the sound.
constexpr int DifficultyItem = 1;
constexpr int SoundItem = 2;
// The menu's items, as the player sees them: 55-pixel squares every 65 pixels.
constexpr int MenuFirstItemCentreX = 40;
constexpr int MenuItemSpacing = 65;
constexpr int MenuItemCentreY = 40;
// The achievement screen: the close mark at the top left, the entries on the right.
constexpr int CloseMarkX = 4;
constexpr int CloseMarkY = 4;
constexpr int StoryEntryX = 320;
constexpr std::array<int, StoryCount> StoryEntryY{92, 223, 351, 487};
// The bonus slots' boxes, centre to centre.
constexpr std::array<int, BonusSlots> SlotCentreX{35, 101, 164, 229, 294, 359};
constexpr int SlotCentreY = 524;
constexpr int ColumnPressY = 40;
constexpr int AddBallGateMs = 800;
// Bounded walks of a selection by the arrow keys.
constexpr int MostSelectionSteps = 8;

// How often each thing happens: one step in so many.
constexpr int BurstEvery = 20;
constexpr int TourEvery = 4000;
constexpr int LockedEntryEvery = 4;
constexpr int MouseChoiceEvery = 2;
constexpr int QuitEveryTours = 4;
constexpr int HardGameEvery = 5;
constexpr int LongestBurst = 12;
// Now and then a game over leads into First steps, whose lessons are played
// for a while like any game, their cards and list worked by the keys.
constexpr int LessonsEveryGameOver = 3;
constexpr int LessonListEvery = 60;
constexpr int LeaveLessonsEvery = 200;
constexpr int LongestRandomWaitMs = 3000;
// A game is given up after this many rounds, or after this long.
constexpr int FewestRounds = 2;
constexpr int MostRounds = 5;
// Now and then a game long enough to reach the last achievement (a total of 768).
constexpr int LongGameEvery = 6;
constexpr int LongGameRounds = 7;
constexpr Ticks LongestGameMs = 20 * 60 * 1000;
constexpr double MillisecondsPerHour = 3600.0 * 1000.0;

constexpr std::array<const char*, 15> RoutedKeys{"up",     "down", "left", "right", "return", "e",  "r", "q",
                                                 "escape", "f1",   "f2",   "f3",    "f4",     "f5", "f6"};

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

int cellCentreX(int cell) { return GridOriginX + CellSize * (cell % GridColumns) + CellCentreOffset; }
int cellCentreY(int cell) { return GridOriginY + CellSize * (cell / GridColumns) + CellCentreOffset; }

bool inPlay() { return !menu().isOpen() && !achievementScreen().visible; }

int fullestColumn() {
    const BallRelease& release = game().ballRelease;
    int best = 0;
    for (int column = 1; column < ReleaseColumns; ++column) {
        if (release.queuedCount(columnNumberOf(column)) > release.queuedCount(columnNumberOf(best))) best = column;
    }
    return best;
}

// The first unpacked file under the folder, or "".
std::string leftUnpackedFile(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        if (it->path().extension() == ".un") return it->path().string();
    }
    return "";
}

}  // namespace

Monkey::Monkey(ScriptRunner& runner, CommandChannel& channel, GuidedPlayer& player, PassWatch& watch, unsigned seed)
    : runner_(runner), channel_(channel), player_(player), watch_(watch), dice_(seed) {}

int Monkey::roll(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(dice_); }

bool Monkey::chance(int inEvery) { return roll(1, inEvery) == 1; }

bool Monkey::goalsReached(const MonkeyGoals& goals) const {
    const double hours = sessionHarness().clock.now / MillisecondsPerHour;
    return runner_.eventsSent() >= goals.events && hours >= goals.gameHours;
}

void Monkey::run(const MonkeyGoals& goals) {
    // From the title: every page once, a quit included, before the first game.
    tour();
    checkQuit();
    startNewGame();
    while (!goalsReached(goals)) step();
}

void Monkey::step() {
    if (tutorial().state() != TutorialState::Off) {
        lessonStep();
        return;
    }
    if (!inPlay()) {
        if (menu().gameOverMode && chance(LessonsEveryGameOver)) {
            channel_.run("key t");
            return;
        }
        if (menu().gameOverMode && chance(2)) tour();
        backToPlay();
        return;
    }
    const Game& g = game();
    // Bonuses are spent as they come, also in a game being given up: a new
    // game would take them away unused.
    if (std::any_of(g.bonusBar.slots.begin(), g.bonusBar.slots.end(), [](BonusKind k) { return k != NoBonus; })) {
        useBonus();
    } else if (g.roundsPlayed >= roundsToPlay_ || tickReached(currentTicks(), gameStartTick_ + LongestGameMs)) {
        giveUpStep();
    } else if (chance(BurstEvery)) {
        randomBurst();
    } else if (chance(TourEvery)) {
        channel_.run(chance(2) ? "key escape" : "mouse down right");
        tour();
        backToPlay();
    } else {
        player_.playStep();
    }
}

// ---- First steps -----------------------------------------------------------

// A step among the lessons: the list and the cards by their keys, a lesson
// played as a game, and at times left for the title.
void Monkey::lessonStep() {
    switch (tutorial().state()) {
        case TutorialState::Choosing: {
            static const char* const keys[] = {"key down", "key up", "key return", "key return", "key escape"};
            channel_.run(keys[roll(0, 4)]);
            break;
        }
        case TutorialState::Result: channel_.run(chance(8) ? "key t" : chance(12) ? "key escape" : "key return"); break;
        case TutorialState::Playing:
            if (chance(LeaveLessonsEvery)) channel_.run("key t");
            else if (chance(LessonListEvery)) channel_.run("key t");
            else if (chance(BurstEvery)) randomBurst();
            else player_.playStep();
            break;
        case TutorialState::Off: break;
    }
    if (tutorial().state() == TutorialState::Off && menu().titleMode) startNewGame();
}

// ---- Menus and pages -------------------------------------------------------

// Whatever page is showing, back into a game in play.
void Monkey::backToPlay() {
    releaseHeldInput();
    const Menu& m = menu();
    for (int tries = 0; tries < MostSelectionSteps && !inPlay(); ++tries) {
        if (achievementScreen().visible) {
            // A story's picture goes on to the next; the index closes at its mark.
            channel_.run("click " + at(CloseMarkX, CloseMarkY));
        } else if (m.creditsOpen) {
            channel_.run("key return");
        } else if (m.settingsOpen) {
            chooseItem(QuitItem);
        } else if (m.titleMode || m.gameOverMode) {
            startNewGame();
        } else {
            channel_.run(chance(2) ? "key escape" : "mouse down right");
        }
    }
    while (achievementScreen().visible) channel_.run("click " + at(CloseMarkX, CloseMarkY));
    player_.forgetArrangement();
}

void Monkey::startNewGame() {
    chooseItem(NewGameItem);
    roundsToPlay_ = chance(LongGameEvery) ? LongGameRounds : roll(FewestRounds, MostRounds);
    gameStartTick_ = currentTicks();
}

// The menu's pages one by one, back at the menu's first page at the end.
void Monkey::tour() {
    ++toursDone_;
    visitSettings();
    visitAchievements();
    visitCredits();
    if (toursDone_ % QuitEveryTours == 0) checkQuit();
}

// Walks the selection to the item by the arrow keys (the settings page skips
// its dead items 3 and 4).
void Monkey::selectItem(int item) {
    const Menu& m = menu();
    for (int i = 0; i < MostSelectionSteps && m.selected != item; ++i)
        channel_.run(m.selected < item ? "key right" : "key left");
}

// By the arrows and Return or e, or by pointing and pressing.
void Monkey::chooseItem(int item) {
    const Menu& m = menu();
    if (chance(MouseChoiceEvery)) {
        channel_.run("mouse move " +
                     at(m.x + MenuFirstItemCentreX + MenuItemSpacing * (item - 1), m.y + MenuItemCentreY));
        if (m.selected == item) {
            channel_.run("mouse down left");
            channel_.run("mouse up left");
            return;
        }
    }
    selectItem(item);
    channel_.run(chance(2) ? "key return" : "key e");
}

// Difficulty stays at the easiest mostly, so that the guided play gets on;
// now and then a harder one for a game or so.
void Monkey::visitSettings() {
    chooseItem(SettingsItem);
    const int wanted = chance(HardGameEvery) ? roll(1, DifficultyCount - 1) : 0;
    for (int i = 0; i < DifficultyCount && game().difficulty != wanted; ++i) chooseItem(DifficultyItem);
    setSound(!soundBank().soundOn);
    setSound(!soundBank().soundOn);
    chooseItem(QuitItem);
}

void Monkey::setSound(bool on) {
    if ((soundBank().soundOn != 0) != on) chooseItem(SoundItem);
}

void Monkey::visitAchievements() {
    chooseItem(AchievementsItem);
    const AchievementScreen& screenOverlay = achievementScreen();
    for (int story = 1; story <= StoryCount; ++story) {
        if (screenOverlay.unlocked[static_cast<std::size_t>(story - 1)]) readStory(story);
        else if (chance(LockedEntryEvery))
            channel_.run("click " + at(StoryEntryX, StoryEntryY[static_cast<std::size_t>(story - 1)]));
    }
    channel_.run("click " + at(CloseMarkX, CloseMarkY));
}

// Every picture of the story, back to the index.
void Monkey::readStory(int story) {
    const AchievementScreen& screenOverlay = achievementScreen();
    channel_.run("click " + at(StoryEntryX, StoryEntryY[static_cast<std::size_t>(story - 1)]));
    for (int picture = 0; picture < StoryPageCounts[static_cast<std::size_t>(story - 1)] && screenOverlay.page != 0;
         ++picture) {
        channel_.run("frames " + std::to_string(roll(1, 3)));
        channel_.run("click " + at(roll(0, ScreenWidth - 1), roll(0, ScreenHeight - 1)));
    }
}

void Monkey::visitCredits() {
    chooseItem(CreditsItem);
    channel_.run("frames 2");
    // The credits take only the choice of their back item.
    channel_.run(chance(2) ? "key return" : "click " + at(roll(0, ScreenWidth - 1), roll(0, ScreenHeight - 1)));
}

// Quitting ends the game's main loop for good, so a child process quits in a
// copy of the working folder while this one plays on. The sound is off
// meanwhile: the child has no sound thread, and must not wait for its lock.
void Monkey::checkQuit() {
    const bool soundWasOn = soundBank().soundOn != 0;
    if (soundWasOn) {
        chooseItem(SettingsItem);
        setSound(false);
        chooseItem(QuitItem);
    }
    const bool windowClose = chance(2);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw InvariantBroken("cannot start the quit's child process");
    // The child never returns into the run: whatever happens, it ends here.
    if (child == 0) {
        int status = 1;
        try {
            status = quitInCopy(windowClose);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "vorn-monkey: quit: %s\n", failure.what());
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw InvariantBroken(std::string("the quit ") + (windowClose ? "by closing the window" : "from the menu") +
                              " failed in the child process");
    }
    ++quitsChecked_;
    watch_.visited(Page::Quit);
    if (soundWasOn) {
        chooseItem(SettingsItem);
        setSound(true);
        chooseItem(QuitItem);
    }
}

// In the child: quits in a copy of the working folder, then looks for any
// unpacked file left there. 0 when the quit was clean.
int Monkey::quitInCopy(bool windowClose) {
    std::string copy;
    std::string error;
    if (!makeScratchCopy(currentDirectory(), copy, error) || chdir(copy.c_str()) != 0) {
        std::fprintf(stderr, "vorn-monkey: quit: cannot copy the working folder: %s\n", error.c_str());
        return 1;
    }
    if (windowClose) {
        channel_.run("quit");
    } else {
        selectItem(QuitItem);
        channel_.run("key return");
    }
    const std::string left = leftUnpackedFile(copy);
    int status = 1;
    if (!runner_.gameHasQuit()) std::fprintf(stderr, "vorn-monkey: the quit did not end the game\n");
    else if (!left.empty()) std::fprintf(stderr, "vorn-monkey: %s was left after the quit\n", left.c_str());
    else status = 0;
    removeTree(copy);
    return status;
}

// ---- Play ------------------------------------------------------------------

// The first bonus held, aimed where it helps, spent by its function key, by
// a press on its slot, or by the bonus bar's keys.
void Monkey::useBonus() {
    const std::array<BonusKind, BonusSlots>& slots = game().bonusBar.slots;
    int slot = 0;
    while (slots[static_cast<std::size_t>(slot)] == NoBonus) ++slot;
    aimBonus(slots[static_cast<std::size_t>(slot)]);
    useSlot(slot);
    player_.forgetArrangement();
}

// The tile bonuses work on the grid's cursor, which follows the pointer; the
// column bonus on the release's selected column, which a press selects.
void Monkey::aimBonus(int kind) {
    if (kind == BonusRerollTile || kind == BonusRemoveTile) {
        const int cell = roll(0, CellCount - 1);
        channel_.run("mouse move " + at(cellCentreX(cell), cellCentreY(cell)));
    } else if (kind == BonusClearColumn) {
        channel_.run("mouse move " + at(columnBallX(fullestColumn()) + CellCentreOffset / 2, ColumnPressY));
        channel_.run("mouse down left");
        channel_.run("mouse up left");
    }
}

void Monkey::useSlot(int slot) {
    const BonusBar& bar = game().bonusBar;
    switch (roll(0, 2)) {
        case 0: channel_.run("key f" + std::to_string(slot + 1)); return;
        case 1:
            // Pointing moves the grid's cursor too: a tile bonus is aimed by the keys then.
            if (bar.slots[static_cast<std::size_t>(slot)] != BonusRerollTile &&
                bar.slots[static_cast<std::size_t>(slot)] != BonusRemoveTile) {
                channel_.run("click " + at(SlotCentreX[static_cast<std::size_t>(slot)], SlotCentreY));
                return;
            }
            break;
        default: break;
    }
    for (int i = 0; i < FocusCount && focus != FocusBonusBar; ++i) channel_.run("key r");
    for (int i = 0; i < MostSelectionSteps && bar.selected != slot; ++i) {
        channel_.run(bar.selected < slot ? "key right" : "key left");
    }
    if (bar.selected == slot) channel_.run(chance(2) ? "key return" : "key e");
    else channel_.run("key f" + std::to_string(slot + 1));
    for (int i = 0; i < FocusCount && focus != FocusTileGrid; ++i) channel_.run("key r");
}

// A game given up: balls called as fast as the gate allows and none let go,
// until every column has filled and died.
void Monkey::giveUpStep() {
    // The game's own gate: a ball only once more than 800 ms have passed.
    const Ticks open = lastAddTick + AddBallGateMs + 1;
    if (tickReached(currentTicks(), open)) channel_.run("key q");
    else channel_.run("wait " + std::to_string(open - currentTicks()));
}

// ---- Random input ----------------------------------------------------------

void Monkey::randomBurst() {
    const int length = roll(1, LongestBurst);
    for (int i = 0; i < length; ++i) randomEvent();
    releaseHeldInput();
    player_.forgetArrangement();
}

// True when the next action press would choose the menu's Quit item: the one
// input that would end this process's game, kept for the child's quit.
bool Monkey::wouldChooseQuit() const {
    const Menu& m = menu();
    return m.isOpen() && m.selected == QuitItem && !m.creditsOpen && !m.settingsOpen && !achievementScreen().visible;
}

void Monkey::randomEvent() {
    const int cell = roll(0, CellCount - 1);
    switch (roll(0, 9)) {
        case 0:
        case 1: {
            const std::string key = RoutedKeys[static_cast<std::size_t>(roll(0, RoutedKeys.size() - 1))];
            if ((key == "return" || key == "e") && wouldChooseQuit()) channel_.run("key left");
            else channel_.run("key " + key);
            break;
        }
        case 2:
            if (wouldChooseQuit()) break;
            channel_.run(actionKeyDown_ ? "key up e" : "key down e");
            actionKeyDown_ = !actionKeyDown_;
            break;
        case 3:
            if (wouldChooseQuit()) break;
            channel_.run(returnKeyDown_ ? "key up return" : "key down return");
            returnKeyDown_ = !returnKeyDown_;
            break;
        case 4: channel_.run("mouse move " + at(roll(0, ScreenWidth - 1), roll(0, ScreenHeight - 1))); break;
        case 5:
            if (!leftButtonDown_ && wouldChooseQuit()) break;
            channel_.run(leftButtonDown_ ? "mouse up left" : "mouse down left");
            leftButtonDown_ = !leftButtonDown_;
            break;
        case 6:
            // A drag of a tile to a neighbour, or wherever the pointer lands.
            if (leftButtonDown_ || wouldChooseQuit()) break;
            channel_.run("mouse move " + at(cellCentreX(cell), cellCentreY(cell)));
            if (wouldChooseQuit()) break;
            channel_.run("mouse down left");
            channel_.run("mouse move " +
                         at(std::clamp(cellCentreX(cell) + roll(-CellSize, CellSize), 0, ScreenWidth - 1),
                            std::clamp(cellCentreY(cell) + roll(-CellSize, CellSize), 0, ScreenHeight - 1)));
            channel_.run("mouse up left");
            break;
        case 7: channel_.run(chance(2) ? "mouse down right" : "mouse up right"); break;
        case 8: channel_.run("wait " + std::to_string(roll(1, LongestRandomWaitMs))); break;
        default:
            channel_.run("mouse move " +
                         at(columnBallX(roll(0, ReleaseColumns - 1)) + CellCentreOffset / 2, ColumnPressY));
            break;
    }
}

void Monkey::releaseHeldInput() {
    if (actionKeyDown_) channel_.run("key up e");
    if (returnKeyDown_) channel_.run("key up return");
    if (leftButtonDown_) channel_.run("mouse up left");
    actionKeyDown_ = returnKeyDown_ = leftButtonDown_ = false;
}
