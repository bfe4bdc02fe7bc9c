#include "PassWatch.h"

#include "FileChecks.h"
#include "ScenarioFiles.h"

#include "app/InputRouter.h"
#include "balls/Ball.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "grid/TileGrid.h"
#include "menu/Menu.h"
#include "release/BallRelease.h"

#include <string>

namespace {

constexpr const char* HighScoreFile = "highscore.vrn";
constexpr const char* AchievementFile = "ach.vrn";
constexpr int MenuQuitItem = 5;

bool inRange(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

bool validTileKind(int kind) { return inRange(kind, FirstPathKind, DeadTile) || kind == EmptySlot; }

std::string ballProblem(const Ball& ball) {
    if (!inRange(ball.active, 0, 1)) return "active " + std::to_string(ball.active);
    if (!ball.active) return "";
    if (!inRange(ball.kind, 0, BallKindCount - 1)) return "kind " + std::to_string(ball.kind);
    if (!inRange(ball.direction, DirectionNone, DirectionRight)) return "direction " + std::to_string(ball.direction);
    // On the screen or above it, never below or beside it.
    if (!inRange(ball.x, 0, ScreenWidth - 1) || ball.y >= ScreenHeight) {
        return "position (" + std::to_string(ball.x) + ", " + std::to_string(ball.y) + ")";
    }
    return "";
}

Page currentPage() {
    const Menu& m = menu();
    const AchievementScreen& a = achievementScreen();
    if (a.visible) return a.page > 0 ? Page::Story : Page::Achievements;
    if (!m.isOpen()) return Page::Play;
    if (m.creditsOpen) return Page::Credits;
    if (m.settingsOpen) return Page::Settings;
    if (m.titleMode) return Page::Title;
    if (m.gameOverMode) return Page::GameOver;
    return Page::GameMenu;
}

}  // namespace

void PassWatch::afterPass(const PassResult& result) {
    ++passes_;
    checkState();
    // The files change only in a frame or by an event.
    if (result.composedFrame || result.eventsRouted > 0) checkFiles();
    countProgress();
}

void PassWatch::fail(const std::string& what) const {
    throw InvariantBroken("after pass " + std::to_string(passes_) + ": " + what);
}

void PassWatch::checkState() const {
    const Game& g = game();
    if (g.roundPoints < 0) fail("game.roundPoints is " + std::to_string(g.roundPoints));
    if (g.totalScore < 0) fail("game.totalScore is " + std::to_string(g.totalScore));
    if (!inRange(focus, 0, FocusCount - 1)) fail("focus is " + std::to_string(focus));
    const TileGrid& grid = g.tileGrid;
    for (int i = 0; i < CellCount; ++i) {
        if (!validTileKind(grid.tile(i).kind()))
            fail("grid.kinds[" + std::to_string(i) + "] is " + std::to_string(grid.tile(i).kind()));
    }
    if (grid.dragging && !validTileKind(grid.dragKind)) fail("grid.dragKind is " + std::to_string(grid.dragKind));
    if (!inRange(grid.cursor, 0, CellCount - 1)) fail("grid.cursor is " + std::to_string(grid.cursor));
    if (!inRange(grid.dragSource, 0, CellCount - 1)) fail("grid.dragSource is " + std::to_string(grid.dragSource));
    const BallRelease& release = g.ballRelease;
    if (!inRange(release.selectedColumn, 0, ReleaseColumns - 1)) {
        fail("release.selectedColumn is " + std::to_string(release.selectedColumn));
    }
    for (int c = 0; c < ReleaseColumns; ++c) {
        for (int s = 0; s < BallsPerColumn; ++s) {
            const std::string problem =
                ballProblem(release.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)]);
            if (!problem.empty())
                fail("release.balls[" + std::to_string(c) + "][" + std::to_string(s) + "] " + problem);
        }
    }
    const BonusBar& bar = g.bonusBar;
    if (!inRange(bar.selected, NoSelection, BonusSlots - 1)) fail("bonus.selected is " + std::to_string(bar.selected));
    for (int s = 0; s < BonusSlots; ++s) {
        const BonusKind kind = bar.slots[static_cast<std::size_t>(s)];
        if (!inRange(kind, NoBonus, BonusKindCount))
            fail("bonus.slots[" + std::to_string(s) + "] is " + std::to_string(kind));
    }
    if (!inRange(menu().selected, 0, MenuQuitItem)) fail("menu.selected is " + std::to_string(menu().selected));
    const AchievementScreen& a = achievementScreen();
    if (!inRange(a.page, 0, StoryCount)) fail("achievements.page is " + std::to_string(a.page));
    const int pictures = a.page > 0 ? StoryPageCounts[static_cast<std::size_t>(a.page - 1)] : 1;
    if (!inRange(a.frame, 0, pictures - 1)) fail("achievements.frame is " + std::to_string(a.frame));
}

void PassWatch::checkFiles() {
    std::string bytes;
    if (fileExists(HighScoreFile) && readWholeFile(HighScoreFile, bytes)) {
        if (!filechecks::wellFormedHighScore(bytes))
            fail(std::string(HighScoreFile) + " holds \"" + encodeHex(bytes) + "\" (hex)");
        const int best = filechecks::highScoreValue(bytes);
        if (best < bestScore_)
            fail(std::string(HighScoreFile) + " fell from " + std::to_string(bestScore_) + " to " +
                 std::to_string(best));
        bestScore_ = best;
    }
    if (fileExists(AchievementFile) && readWholeFile(AchievementFile, bytes) &&
        !filechecks::wellFormedAchievementRecord(bytes)) {
        fail(std::string(AchievementFile) + " holds \"" + encodeHex(bytes) + "\" (hex)");
    }
}

void PassWatch::countProgress() {
    const Game& g = game();
    const Menu& m = menu();
    // Menu::startNewGame closes the menu on a fresh game.
    const bool newGame = menuOpen_ && !m.isOpen() && g.roundsPlayed == 0 && g.totalScore == 0 && g.roundPoints == 0;
    if (g.roundsPlayed > roundsPlayed_) coverage_.roundEnds += g.roundsPlayed - roundsPlayed_;
    roundsPlayed_ = g.roundsPlayed;
    const bool gameOver = m.gameOverMode != 0;
    if (gameOver && !gameOver_) {
        ++coverage_.gameOvers;
        // The best score was written as the game ended.
        checkFiles();
        if (g.totalScore > bestScore_) {
            fail("the game ended with " + std::to_string(g.totalScore) + " but the best score is " +
                 std::to_string(bestScore_));
        }
    }
    gameOver_ = gameOver;
    menuOpen_ = m.isOpen();
    countBonusUses(newGame);
    const int storyPage = achievementScreen().visible ? achievementScreen().page : 0;
    if (storyPage > 0 && storyPage != storyPage_) ++coverage_.storiesOpened[static_cast<std::size_t>(storyPage - 1)];
    storyPage_ = storyPage;
    const Page page = currentPage();
    if (page != page_) visited(page);
    page_ = page;
}

// A slot that gave up its bonus was used, unless a new game emptied them all.
void PassWatch::countBonusUses(bool newGame) {
    const std::array<BonusKind, BonusSlots>& slots = game().bonusBar.slots;
    for (std::size_t s = 0; s < slots.size() && !newGame; ++s) {
        if (slots_[s] != NoBonus && slots[s] == NoBonus) ++coverage_.bonusUses[static_cast<std::size_t>(slots_[s] - 1)];
    }
    slots_ = slots;
}
