#include "GuidedPlayer.h"

#include "TrackPlan.h"

#include "HeadlessSession.h"

#include "achievements/AchievementScreen.h"
#include "app/Pause.h"
#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "overlay/OverlayStack.h"
#include "release/BallRelease.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A frame's time at the game's 30 frames a second.
constexpr int FrameMs = 33;

using boardplan::Kinds;
using boardplan::Outcome;
using boardplan::Wish;

// A ball whose top edge is this low has left its column's hold.
constexpr int PastHoldY = 87;
// The slots a column mostly hands its balls out from.
constexpr int SlotsInUse = 4;
constexpr int HoldFramesLimit = 120;
constexpr int ColumnPressY = 40;
constexpr int AddBallGateMs = 800;
// Balls within this distance of a tile's centre ride along when it slides sideways.
constexpr int RideRadiusSquared = 31 * 31;
// The bottom edge of the grid's top row.
constexpr int TopRowBottom = GridOriginY + CellSize;
// A column this full is let go even when its ball costs points, so that it does not die.
constexpr int CrowdedQueue = 4;
constexpr int TraceEveryFrames = 300;
// Frames a new arrangement waits for falling balls to leave.
constexpr int LongestArrangeWait = 300;
// Balls are called only while no column holds more than this many.
constexpr int RoomyQueue = 2;
constexpr int StoryOneEntryX = 300;
constexpr int StoryOneEntryY = 90;

int cellCentreX(int cell) { return GridOriginX + CellSize * (cell % GridColumns) + CellCentreOffset; }
int cellCentreY(int cell) { return GridOriginY + CellSize * (cell / GridColumns) + CellCentreOffset; }

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The balls still waiting in the column, lowest (next to fall) first.
std::vector<const Ball*> queuedBalls(int column) {
    std::vector<const Ball*> queue;
    for (const Ball& ball : game().ballRelease.columns[static_cast<std::size_t>(column)]) {
        if (ball.active == 1 && ball.y < ReleaseLine) queue.push_back(&ball);
    }
    std::sort(queue.begin(), queue.end(), [](const Ball* a, const Ball* b) { return a->y > b->y; });
    return queue;
}

bool scores(Outcome route, const Ball& ball) {
    return (route == Outcome::LeftBin && !ball.isMinus()) || (route == Outcome::RightBin && ball.isMinus());
}

bool throwsAway(Outcome route) { return route == Outcome::Lost || route == Outcome::Drain; }

bool costs(Outcome route, const Ball& ball) {
    return (route == Outcome::LeftBin || route == Outcome::RightBin) && !scores(route, ball);
}

// How many balls from the bottom of the queue the same rule lets go.
template <typename Rule>
std::size_t leadingRun(const std::vector<const Ball*>& queue, Rule letGo) {
    std::size_t count = 0;
    while (count < queue.size() && !queue[count]->falling && letGo(*queue[count])) ++count;
    return count;
}

// A column's balls come from its first free slots, whose kinds are fixed for
// the round; while its balls are in flight the next arrivals take the next
// slots. The sign most of its first few slots share is the column's sign.
boardplan::ColumnSigns columnSigns() {
    boardplan::ColumnSigns minus{};
    for (int column = 0; column < ReleaseColumns; ++column) {
        const BallColumn& slots = game().ballRelease.columns[static_cast<std::size_t>(column)];
        int minusVotes = 0;
        for (int slot = 0; slot < SlotsInUse; ++slot)
            minusVotes += slots[static_cast<std::size_t>(slot)].isMinus() ? 2 : 0;
        // Slot 0 breaks a tie: it comes first after every lull.
        minusVotes += slots[0].isMinus() ? 1 : 0;
        minus[static_cast<std::size_t>(column)] = minusVotes > SlotsInUse;
    }
    return minus;
}

}  // namespace

Kinds GuidedPlayer::currentKinds() const {
    Kinds kinds{};
    for (int i = 0; i < CellCount; ++i) kinds[static_cast<std::size_t>(i)] = game().tileGrid.tile(i).kind();
    return kinds;
}

bool GuidedPlayer::ballsFalling() const {
    for (const BallColumn& column : game().ballRelease.columns) {
        for (const Ball& ball : column) {
            if (ball.active && ball.falling) return true;
        }
    }
    return false;
}

// A falling ball in the top row of the cell's column, or just above it:
// the cell must keep what it has until the ball is through.
bool GuidedPlayer::ballComingInto(int cell) const {
    const int left = GridOriginX + CellSize * (cell % GridColumns) - BallSize;
    const int right = left + CellSize + BallSize;
    for (const BallColumn& column : game().ballRelease.columns) {
        for (const Ball& ball : column) {
            if (ball.active && ball.falling && ball.y < TopRowBottom && ball.x > left && ball.x < right) return true;
        }
    }
    return false;
}

bool GuidedPlayer::tileCarriesBall(int cell) const {
    const int cellLeft = GridOriginX + CellSize * (cell % GridColumns);
    const int cellTop = GridOriginY + CellSize * (cell / GridColumns);
    for (const BallColumn& column : game().ballRelease.columns) {
        for (const Ball& ball : column) {
            const std::int32_t distance =
                squaredDistanceToCellCentre(ball.x, ball.y, cellLeft, cellTop, RideCentreInset);
            if (ball.active && distance < RideRadiusSquared) return true;
        }
    }
    return false;
}

void GuidedPlayer::startNewGame() {
    const Menu& theMenu = menu();
    // The menu's New game item is item 1; after a game over nothing is selected.
    while (theMenu.isOpen()) {
        if (theMenu.selected == 0) channel_.run("key right");
        else if (theMenu.selected > 1) channel_.run("key left");
        else channel_.run("key return");
    }
    roundsSeen_ = game().roundsPlayed;
    arrangedValid_ = false;
}

void GuidedPlayer::slideTile(const boardplan::Slide& slide) {
    channel_.run("mouse move " + at(cellCentreX(slide.from), cellCentreY(slide.from)));
    channel_.run("mouse down left");
    channel_.run("mouse move " + at(cellCentreX(slide.to), cellCentreY(slide.to)));
    channel_.run("mouse up left");
}

void GuidedPlayer::arrangeBoard() {
    const Kinds kinds = currentKinds();
    if (arrangedValid_ && arrangedRound_ == game().roundsPlayed && kinds == arranged_) return;
    if (waitingSince_ < 0) waitingSince_ = frames_;
    // Moving tiles under falling balls would carry or strand them; a ball
    // caught in a loop is not waited for for ever.
    if (ballsFalling() && frames_ - waitingSince_ < LongestArrangeWait) return;
    const boardplan::TrackPlan plan = boardplan::planTracks(kinds, columnSigns());
    if (trace_) {
        std::fprintf(stderr, "frame %d: arranging with %zu slides for", frames_, plan.arrangement.slides.size());
        for (const int kind : kinds) std::fprintf(stderr, " %d", kind);
        std::fprintf(stderr, "\n");
    }
    for (const boardplan::Slide& slide : plan.arrangement.slides) slideTile(slide);
    arranged_ = currentKinds();
    arrangedRound_ = game().roundsPlayed;
    arrangedValid_ = true;
    waitingSince_ = -1;
}

// Holds the column down until the last of `balls` has passed the hold line;
// the ball above it is put back on hold when the button comes up.
void GuidedPlayer::letGo(int column, const std::vector<const Ball*>& balls) {
    if (balls.empty()) return;
    const Ball& last = *balls.back();
    channel_.run("mouse move " + at(columnBallX(column) + 8, ColumnPressY));
    channel_.run("mouse down left");
    for (int i = 0; i < HoldFramesLimit && last.active && last.y < PastHoldY; ++i) advanceFrame();
    channel_.run("mouse up left");
}

// Top-row tiles step aside towards the nearest empty top cell until the
// column's top cell is a hole, the balls fall in and are lost, and the tiles
// step back.
bool GuidedPlayer::throwAwayFromHighway(int column, const std::vector<const Ball*>& balls) {
    const Kinds kinds = currentKinds();
    std::vector<boardplan::Slide> aside;
    for (int distance = 1; distance < GridColumns && aside.empty(); ++distance) {
        for (const int direction : {-1, 1}) {
            const int hole = column + direction * distance;
            if (hole < 0 || hole >= GridColumns || kinds[static_cast<std::size_t>(hole)] != boardplan::EmptyKind)
                continue;
            for (int cell = hole - direction; cell != column - direction; cell -= direction) {
                aside.push_back(boardplan::Slide{cell, cell + direction});
            }
            break;
        }
    }
    if (aside.empty()) return false;
    for (const boardplan::Slide& slide : aside) {
        if (tileCarriesBall(slide.from) || ballComingInto(slide.from) || ballComingInto(slide.to)) return false;
    }
    const int round = game().roundsPlayed;
    for (const boardplan::Slide& slide : aside) slideTile(slide);
    letGo(column, balls);
    for (int i = 0; i < HoldFramesLimit && balls.back()->active && game().roundsPlayed == round; ++i) advanceFrame();
    // A round that ended meanwhile brought a new grid: nothing to put back.
    if (game().roundsPlayed != round) return true;
    for (auto slide = aside.rbegin(); slide != aside.rend(); ++slide) {
        // A ball that came by meanwhile must roll off before its tile moves.
        for (int i = 0; i < HoldFramesLimit && (tileCarriesBall(slide->to) || ballComingInto(slide->from)); ++i) {
            advanceFrame();
        }
        slideTile(boardplan::Slide{slide->to, slide->from});
    }
    arranged_ = currentKinds();
    return true;
}

// Deals with the bottom of one column's queue: a run of balls that score, or
// that are thrown away, is let go; a run that would cost points is thrown
// away through a hole, or let go all the same when the column is about to die.
bool GuidedPlayer::handleColumn(int column, const Kinds& kinds) {
    const std::vector<const Ball*> queue = queuedBalls(column);
    if (queue.empty() || queue.front()->falling) return false;
    const Outcome route = boardplan::traceRoute(kinds, column);
    const Ball& bottom = *queue.front();
    auto run = [&](auto rule) {
        return std::vector<const Ball*>(queue.begin(), queue.begin() + static_cast<long>(leadingRun(queue, rule)));
    };
    if (throwsAway(route)) {
        letGo(column, run([](const Ball&) { return true; }));
        return true;
    }
    if (scores(route, bottom)) {
        letGo(column, run([&](const Ball& ball) { return scores(route, ball); }));
        return true;
    }
    if (!costs(route, bottom)) return false;
    const auto wrong = run([&](const Ball& ball) { return costs(route, ball); });
    if (throwAwayFromHighway(column, wrong)) return true;
    if (queue.size() < static_cast<std::size_t>(CrowdedQueue)) return false;
    letGo(column, {queue.front()});
    return true;
}

// The most crowded column first.
bool GuidedPlayer::releaseSomeBall() {
    const BallRelease& release = game().ballRelease;
    const Kinds kinds = currentKinds();
    std::vector<int> order;
    for (int column = 0; column < ReleaseColumns; ++column) {
        if (release.columnAlive[static_cast<std::size_t>(column)]) order.push_back(column);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return queuedBalls(a).size() > queuedBalls(b).size(); });
    for (const int column : order) {
        if (handleColumn(column, kinds)) return true;
    }
    return false;
}

// Balls are called only while every column has room, so that the player can
// keep up and no column dies of a full queue.
void GuidedPlayer::callBallWhenAllowed() {
    if (!tickPassed(currentTicks(), lastAddTick + AddBallGateMs)) return;
    for (int column = 0; column < ReleaseColumns; ++column) {
        if (game().ballRelease.columnAlive[static_cast<std::size_t>(column)] &&
            queuedBalls(column).size() > static_cast<std::size_t>(RoomyQueue)) {
            return;
        }
    }
    channel_.run("key q");
}

// One frame of time; a ball is called whenever the 800 ms gate allows and
// the columns have room, so that they fill as fast as the player keeps up.
void GuidedPlayer::advanceFrame() {
    callBallWhenAllowed();
    // A card of the lessons stands the game still: no frame comes until it goes.
    channel_.run(overlaysWantPause() || gamePaused() ? "wait " + std::to_string(FrameMs) : "frames 1");
    ++frames_;
}

void GuidedPlayer::noteRoundEnds() {
    const Game& g = game();
    if (g.roundsPlayed == roundsSeen_) return;
    roundsSeen_ = g.roundsPlayed;
    channel_.run("expect game.roundsPlayed == " + std::to_string(g.roundsPlayed));
    channel_.run("expect game.totalScore == " + std::to_string(g.totalScore));
}

// One line on standard error: the score, the live columns and where each
// column's balls would go (0 left bin, 1 right bin, 2 drain, 3 lost, 4 stuck).
void GuidedPlayer::reportProgress() const {
    const Game& g = game();
    std::fprintf(stderr, "frame %d: points %d/%d, total %d, rounds %d, alive", frames_, g.roundPoints, g.roundTarget,
                 g.totalScore, g.roundsPlayed);
    for (const std::uint8_t alive : g.ballRelease.columnAlive) std::fprintf(stderr, " %d", alive);
    int right = 0, wrong = 0, hits = 0, added = 0;
    for (const int id : sessionHarness().sounds.played) {
        right += id == SfxRight;
        wrong += id == SfxWrong;
        hits += id == SfxTileDestroyed;
        added += id == SfxNewBall;
    }
    std::fprintf(stderr, ", balls %d right %d wrong %d hits %d", added, right, wrong, hits);
    std::fprintf(stderr, ", queues");
    for (int column = 0; column < ReleaseColumns; ++column) std::fprintf(stderr, " %zu", queuedBalls(column).size());
    std::fprintf(stderr, ", routes");
    const Kinds kinds = currentKinds();
    for (int column = 0; column < ReleaseColumns; ++column) {
        std::fprintf(stderr, " %d", static_cast<int>(boardplan::traceRoute(kinds, column)));
    }
    std::fprintf(stderr, "\n");
}

bool GuidedPlayer::playUntilTotal(int total, int frameLimit) {
    int reported = 0;
    while (game().totalScore < total) {
        if (menu().isOpen() || frames_ >= frameLimit) return false;
        if (trace_ && frames_ >= reported) {
            reported = frames_ + TraceEveryFrames;
            reportProgress();
        }
        playStep();
    }
    noteRoundEnds();
    return true;
}

bool GuidedPlayer::letColumnsFill(int mostFrames) {
    for (int frame = 0; frame < mostFrames && !menu().isOpen(); ++frame) {
        if (tickPassed(currentTicks(), lastAddTick + AddBallGateMs)) channel_.run("key q");
        channel_.run("frames 1");
        ++frames_;
    }
    return menu().gameOverMode != 0;
}

void GuidedPlayer::playStep() {
    noteRoundEnds();
    arrangeBoard();
    if (releaseSomeBall()) return;
    advanceFrame();
}

void GuidedPlayer::openFirstStory() {
    channel_.run("key escape");
    channel_.run("expect menu.open == 1");
    for (int i = 0; i < 3; ++i) channel_.run("key right");
    channel_.run("expect menu.selected == 3");
    channel_.run("key return");
    channel_.run("expect achievements.visible == 1");
    channel_.run("expect achievements.unlocked[0] == 1");
    channel_.run("click " + at(StoryOneEntryX, StoryOneEntryY));
    channel_.run("expect achievements.page == 1");
    for (int picture = 1; picture < StoryPageCounts[0]; ++picture) {
        channel_.run("click " + at(StoryOneEntryX, StoryOneEntryY));
        channel_.run("expect achievements.frame == " + std::to_string(picture));
    }
    channel_.run("click " + at(StoryOneEntryX, StoryOneEntryY));
    channel_.run("expect achievements.page == 0");
}
