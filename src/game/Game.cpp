#include "game/Game.h"

#include "achievements/AchievementRecord.h"
#include "achievements/AchievementScreen.h"
#include "audio/SoundBank.h"
#include "base/AssetList.h"
#include "base/FlashWatch.h"
#include "base/Focus.h"
#include "base/GameTap.h"
#include "base/Pointer.h"
#include "base/Random.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "board/Layout.h"
#include "gfx/Picture.h"
#include "gfx/PixelEffects.h"
#include "gfx/Present.h"
#include "gfx/SurfaceCopy.h"
#include "menu/Menu.h"

#include <algorithm>
#include <vector>

Ticks nextBallTick = 0;
int focusHighlightState = OverlayOff;
Ticks focusHighlightEnd = 0;
Ticks flashEnd = 0;
int noiseRed = 0;
int noiseGreen = 0;
int noiseBlue = 0;
Ticks titleEffectStart = 0;
std::uint8_t introMusicStarted = 0;

namespace {

constexpr const char* BackdropPicturePath = "sprites\\backdrop.bmp";
constexpr const char* BackPicturePath = "sprites\\back.bmp";
constexpr const char* FocusPicturePaths[FocusCount] = {"sprites\\focus\\tilegrid.bmp",
                                                       "sprites\\focus\\ballrelease.bmp", "sprites\\focus\\bonus.bmp"};
constexpr const char* CursorPicturePath = "sprites/ach/cursor/0.bmp";
constexpr const char* TitleMusicPath = "sound/intro.xm";

constexpr int StartPace = 10;
constexpr int StartRoundTarget = 16;
constexpr int RoundTargetStep = 32;
constexpr Ticks TitleEffectDelayMs = 8000;
constexpr Ticks FocusHighlightLengthMs = 380;

constexpr int CursorMarkerInset = 4;
constexpr int CursorMarkerSize = 55;
constexpr int CursorTintRed = 20;
constexpr int CursorTintGreen = 20;
constexpr int CursorTintBlue = -80;

constexpr int HudTintRed = -100;
constexpr int HudTintGreen = -21;
constexpr int HudTintBlue = 110;

// 4996, not 5000: 4996 * 0.074 is the columns' full 369 pixels from y 83 to their foot.
constexpr int FullScoreTotal = 4996;
// A float on purpose (0.0740000009537): the right column's top depends on its last digits.
constexpr float ScoreBarScale = 0.074f;
// The foot the columns grow up from: top trunc(453 - h), height trunc(h), so the foot itself may sit a row up.
constexpr double ScoreBarBase = ScoreColumnFoot;

constexpr int NoiseStepLimit = 9;

struct FocusPlace {
    int x;
    int y;
};
// In the order of FocusPicturePaths, since drawFocusPicture indexes both with focus.
constexpr FocusPlace FocusPicturePlaces[FocusCount] = {{34, 105}, {29, 5}, {3, 492}};

// The difficulty table: dead-tile and empty-slot picks for each level.
struct RefillRange {
    bool drawsDead;
    int deadLow, deadHigh;
    int emptyLow, emptyHigh;
};
// The row number is the difficulty. High bounds are one past the largest pick: level 2 draws 0 to
// 5 dead tiles and 3 to 5 empty slots. Level 0 has drawsDead off, as its dead range of 0 to 0
// holds nothing to draw from.
constexpr RefillRange RefillTable[] = {
    {false, 0, 0, 6, 9}, {true, 0, 3, 4, 7}, {true, 0, 6, 3, 6},
    {true, 1, 6, 3, 5},  {true, 3, 7, 3, 5}, {true, 4, 11, 3, 4},
};
// Counted from the table, so an added row is accepted by refillGrid without another change.
constexpr int DifficultyLevels = sizeof RefillTable / sizeof RefillTable[0];

constexpr int BallIntervalBase = 6000;
constexpr int BallIntervalCeiling = 11500;
constexpr int RoundIntervalCut = 100;
constexpr int PaceLowCut = 60;
constexpr int PaceHighCut = 115;
// The two interval bounds lie 5500 - 55 * pace apart, which is 0 at pace 100. A higher pace would
// put the upper bound below the lower one.
constexpr int MostPace = 100;

void tintHud(SDL_Surface* target, Rect area) { tintRect(target, area, HudTintRed, HudTintGreen, HudTintBlue); }

void tintHud(SDL_Surface* target, ScreenBox box) { tintHud(target, makeRect(box.x, box.y, box.w, box.h)); }

}  // namespace

void addGameAssets(AssetPaths& paths) {
    paths.insert(paths.end(), {BackdropPicturePath, BackPicturePath, CursorPicturePath, TitleMusicPath});
    paths.insert(paths.end(), std::begin(FocusPicturePaths), std::end(FocusPicturePaths));
}

Game::Game() {
    backdropPicture.reset(loadPicture(BackdropPicturePath));
    for (std::size_t i = 0; i < focusPictures.size(); ++i) focusPictures[i].reset(loadPicture(FocusPicturePaths[i]));
    for (const SurfaceHandle& picture : focusPictures) setGreenColorKey(picture.get());
    backPicture.reset(loadPicture(BackPicturePath));
    // Keyed because composeFrame draws backPicture first and this picture over it: the back shows
    // through the keyed pixels.
    setGreenColorKey(backdropPicture.get());
    backBuffer.reset(SDL_CreateRGBSurface(SDL_HWSURFACE, ScreenWidth, ScreenHeight, ScreenDepth, 0, 0, 0, 0));
    // An absolute tick, not a delay from this moment: the title effect waits until the clock
    // itself reads 8000.
    titleEffectStart = TitleEffectDelayMs;
    cursorPicture.reset(loadKeyedPicture(CursorPicturePath));
    // The score fields have no initialisers in the class, so this call gives them their first
    // values.
    resetScore();
}

void Game::resetScore() {
    roundPoints = 0;
    totalScore = 0;
    roundTarget = StartRoundTarget;
    scoreBarHeight = 0.0f;
    roundsPlayed = 0;
    pace = StartPace;
}

// The difficulty has to be set before this call to shape the first grid; a later change shows only
// at the next refill.
void Game::newGame() {
    tapNewGameStarted();
    resetScore();
    ballRelease.resetColumns();
    bonusBar.reset();
    refillGrid();
}

void Game::refillGrid() {
    // A level outside the table leaves the grid as it is.
    if (difficulty < 0 || difficulty >= DifficultyLevels) return;
    const RefillRange& range = RefillTable[difficulty];
    const int deadCount = range.drawsDead ? randomRange(range.deadLow, range.deadHigh) : 0;
    const int emptyCount = randomRange(range.emptyLow, range.emptyHigh);
    tileGrid.fill(emptyCount, deadCount);
}

// Only asks. The next frame sets the end time, so asking again during a highlight starts its 380
// ms afresh.
void Game::startFocusHighlight() { focusHighlightState = OverlayAsked; }

void Game::composeFrame() {
    Menu& theMenu = menu();
    Rect whole = screenRect;
    clearToBlack(backBuffer.get(), asSdlRect(&whole));
    drawPicture(backPicture.get(), backBuffer.get(), 0, 0);
    drawPicture(backdropPicture.get(), backBuffer.get(), 0, 0);
    tileGrid.draw(backBuffer.get());
    drawGridCursor();
    // Not just the look: all drawn above is the wall map that the release
    // copies and the balls steer by, so this order decides their paths.
    ballRelease.draw(backBuffer.get());
    if (!theMenu.gameOverMode) {
        drawProgressBar();
        drawScoreBars();
    }
    bonusBar.draw(backBuffer.get());
    startTimedOverlays();
    if (theMenu.titleMode) runTitleScreen();
    drawFocusPicture();
    theMenu.draw(backBuffer.get());
    drawFlash();
    achievementScreen().draw(backBuffer.get());
    drawMouseCursor();
    // The shell shows the frame once composed (app/Shell's showFrame), the
    // one place a frame is shown.
    addTimedBall();
}

void Game::drawGridCursor() {
    const TileGrid::Offset& pos = tileGrid.tilePos[static_cast<std::size_t>(tileGrid.cursor)];
    const Rect marker = makeRect(tileGrid.originX + pos.x + CursorMarkerInset,
                                 tileGrid.originY + pos.y + CursorMarkerInset, CursorMarkerSize, CursorMarkerSize);
    tintBrightPixels(backBuffer.get(), marker, CursorTintRed, CursorTintGreen, CursorTintBlue);
}

void Game::drawProgressBar() {
    if (roundTarget <= 0) return;
    const double fullWidth = ProgressBarBox.w;
    const int width = static_cast<int>(fullWidth / roundTarget * roundPoints);
    tintHud(backBuffer.get(), makeRect(ProgressBarBox.x, ProgressBarBox.y, width, ProgressBarBox.h));
}

void Game::drawScoreBars() {
    if (totalScore > 0) {
        tintHud(backBuffer.get(), LeftFootMarkBox);
        tintHud(backBuffer.get(), RightFootMarkBox);
    }
    int shown = totalScore;
    if (totalScore > FullScoreTotal) {
        tintHud(backBuffer.get(), LeftTopMarkBox);
        tintHud(backBuffer.get(), RightTopMarkBox);
        shown = FullScoreTotal;
    }
    const double height = shown * static_cast<double>(ScoreBarScale);
    // The right column uses the height rounded to a float: it can sit one pixel lower.
    scoreBarHeight = static_cast<float>(height);
    tintHud(backBuffer.get(), makeRect(LeftScoreColumnBox.x, static_cast<int>(ScoreBarBase - height), ScoreColumnWidth,
                                       static_cast<int>(height)));
    tintHud(backBuffer.get(), makeRect(RightScoreColumnBox.x, static_cast<int>(ScoreBarBase - scoreBarHeight),
                                       ScoreColumnWidth, static_cast<int>(scoreBarHeight)));
}

void Game::startTimedOverlays() {
    if (flashState == OverlayAsked) {
        flashEnd = currentTicks() + FlashLengthMs;
        flashState = OverlayShowing;
    }
    if (focusHighlightState == OverlayAsked) {
        focusHighlightEnd = currentTicks() + FocusHighlightLengthMs;
        focusHighlightState = OverlayShowing;
    }
}

void Game::runTitleScreen() {
    // Asked for once per run, even with the sound off.
    if (!introMusicStarted) {
        soundBank().playMusic(TitleMusicPath);
        introMusicStarted = 1;
    }
    // Sets the state directly and leaves flashEnd alone. drawFlash may switch the flash off in the
    // same frame, but the next title frame switches it on again, so it lasts as long as title mode
    // does.
    if (tickReached(currentTicks(), titleEffectStart)) flashState = OverlayShowing;
}

void Game::drawFocusPicture() {
    if (focusHighlightState != OverlayShowing) return;
    // The last frame of the overlay still draws it.
    if (tickReached(currentTicks(), focusHighlightEnd)) focusHighlightState = OverlayOff;
    // Tested after the expiry above, so the highlight still runs out when focus names no picture.
    if (focus < 0 || focus >= FocusCount) return;
    const FocusPlace place = FocusPicturePlaces[focus];
    drawPicture(focusPictures[static_cast<std::size_t>(focus)].get(), backBuffer.get(), place.x, place.y);
}

void Game::drawFlash() {
    if (flashState != OverlayShowing) return;
    if (tickReached(currentTicks(), flashEnd)) flashState = OverlayOff;
    noiseRed += randomRange(0, NoiseStepLimit);
    noiseGreen += randomRange(0, NoiseStepLimit);
    noiseBlue += randomRange(0, NoiseStepLimit);
    // The watcher (calm flashes) only reads the frame on either side of the shift.
    const bool title = menu().titleMode != 0;
    flashAboutToShift(backBuffer.get(), title ? FlashKind::TitleDisc : FlashKind::RoundEnd);
    if (title) {
        tintDisc(backBuffer.get(), TitleDiscX, TitleDiscY, TitleDiscRadius, noiseRed, noiseGreen, noiseBlue);
    } else {
        tintBrightPixels(backBuffer.get(), screenRect, noiseRed, noiseGreen, noiseBlue);
    }
    flashShifted(backBuffer.get());
}

void Game::drawMouseCursor() {
    const PointerPosition pointer = currentPointer();
    drawPicture(cursorPicture.get(), backBuffer.get(), pointer.x, pointer.y);
}

void Game::addTimedBall() {
    // The due time is not moved while the menu is open: if it passes meanwhile, a ball drops in
    // the first frame after the menu closes.
    if (menu().isOpen()) return;
    const Ticks now = currentTicks();
    if (!tickReached(now, nextBallTick)) return;
    ballRelease.addBall(randomRange(FirstColumnNumber, PastLastColumnNumber));
    // raisePace adds without a limit, so the cap is applied and stored here, before the bounds are
    // worked out.
    pace = std::min(pace, MostPace);
    // A new game has pace 10 and no rounds played: low is 6000 - 600 = 5400 and high is 11500 -
    // 1150 = 10350. Each round played takes 100 off both.
    const int low = BallIntervalBase - RoundIntervalCut * roundsPlayed - PaceLowCut * pace;
    const int high = BallIntervalCeiling - PaceHighCut * pace - RoundIntervalCut * roundsPlayed;
    // At full pace the range is empty: the next ball is due at its lower bound.
    const int interval = high > low ? randomRange(low, high) : low;
    nextBallTick = now + static_cast<Ticks>(interval);
}

void Game::endTitleFlash() { flashState = OverlayOff; }

// Takes the round's new point count, not an amount to add, and treats a negative one as 0. Below
// the target nothing else happens. With 18 points against a target of 16, all 18 go to the total,
// the next round starts at 0 and its target is 48.
void Game::setRoundPoints(int points) {
    roundPoints = std::max(points, 0);
    if (roundPoints < roundTarget) return;
    // Kept from before the sum, as recordAchievementsCrossed needs both ends of the step.
    const int totalBefore = totalScore;
    totalScore += roundPoints;
    roundPoints = 0;
    bonusBar.addRandomBonus();
    refillGrid();
    ballRelease.resetColumns();
    roundTarget += RoundTargetStep;
    recordAchievementsCrossed(totalBefore, totalScore);
    ++roundsPlayed;
    soundBank().play(SfxNewRound);
    flashState = OverlayAsked;
}

// A round adds its target plus up to 3 points, so the total almost never lands
// exactly on 192, 384, 576 or 768: an achievement counts as reached when the
// round carries the total from below it to at or above it.
void Game::recordAchievementsCrossed(int totalBefore, int totalAfter) {
    std::vector<int> reached;
    for (int i = 0; i < AchievementCount; ++i) {
        const int threshold = AchievementTotal[static_cast<std::size_t>(i)];
        if (totalBefore < threshold && totalAfter >= threshold) reached.push_back(i + 1);
    }
    // A lesson of "First steps" earns no achievement.
    if (reached.empty() || lessonGameInProgress()) return;
    // The round end's markers go into the record together or not at all.
    appendAchievementMarkers(reached);
    // One fanfare per round end, whether or not the record could be written.
    soundBank().play(SfxAchievement);
}
