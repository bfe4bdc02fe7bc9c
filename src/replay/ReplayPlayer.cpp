/*
 * Feeds a recorded stream of items to the running game and stops at the first item that does not
 * match what the game does. The player is the game's tap: playPass takes the pass marker and the
 * events itself, while the clock, pointer and frame items are taken by the callbacks the game
 * makes during the pass. All of them draw on one reader, so the game must ask in the recorded
 * order. begin has to come first, with the player set as tap before the first playPass.
 */
#include "replay/ReplayPlayer.h"

#include "achievements/AchievementRecord.h"
#include "app/FrameTimer.h"
#include "app/Shell.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "game/Game.h"
#include "input/InputStage.h"
#include "input/RulesDoor.h"
#include "menu/Menu.h"
#include "replay/FrameCheck.h"
#include "replay/GameSnapshot.h"

#include <cstdio>

namespace {

const char* opName(ReplayOp op) {
    switch (op) {
        case ReplayOp::Pass: return "a new pass";
        case ReplayOp::Ticks: return "a clock read";
        case ReplayOp::Wall: return "a wall clock read";
        case ReplayOp::Pointer: return "a pointer read";
        case ReplayOp::Event: return "an event";
        case ReplayOp::Frame: return "a frame";
        case ReplayOp::End: return "the end";
    }
    return "damage";
}

bool insideFrame(PointerPosition point) {
    return point.x >= 0 && point.x < ScreenWidth && point.y >= 0 && point.y < ScreenHeight;
}

}  // namespace

// The replay is held by reference, down to the destructor, so it must outlive the player.
ReplayPlayer::ReplayPlayer(const Replay& replay) : replay_(replay), reader_(replay.passes) {}

ReplayPlayer::~ReplayPlayer() {
    if (replay_.header.ticket) stopCountingWallClock();
}

// A game on a ticket read its wall clock from the ticket, counted by its
// own clock: the replay counts it again and holds the recording to it.
bool ReplayPlayer::begin(std::string& problem) {
    if (!restoreSnapshot(replay_.start, problem)) return false;
    if (const auto& deal = replay_.header.ticket)
        countWallClockFrom(static_cast<std::time_t>(deal->ticket.issued), deal->dealtAt);
    firstTicks_ = nextPassTicks();
    lastTicks_ = firstTicks_;
    return true;
}

// Looks ahead on a copy of the reader, so the replay's own place stays put. When the next items
// are not a pass and then a clock read, as at the end, the last clock value stands in.
Ticks ReplayPlayer::nextPassTicks() const {
    ReplayReader ahead = reader_;
    ReplayItem item;
    if (!ahead.next(item) || item.op != ReplayOp::Pass) return lastTicks_;
    if (!ahead.next(item) || item.op != ReplayOp::Ticks) return lastTicks_;
    return static_cast<Ticks>(item.value);
}

void ReplayPlayer::depart(const std::string& why) {
    // The first reason is kept; later mismatches only follow from it.
    if (state_ == ReplayState::Departed) return;
    state_ = ReplayState::Departed;
    const int seconds = frames_ / FramesPerSecond;
    char moment[64];
    // frames_ counts the frames that matched, so the one in question is the next: after 125
    // seconds of them the text says 2:05.
    std::snprintf(moment, sizeof moment, "at %d:%02d (frame %d)", seconds / 60, seconds % 60, frames_ + 1);
    departure_ = std::string("the replay departs from the recorded game ") + moment + ": " + why;
    if (replay_.header.gameVersion != VORN_VERSION) {
        departure_ += "; it was recorded by Vorn " + replay_.header.gameVersion + ", this is Vorn " VORN_VERSION;
    }
}

// Takes one item and departs unless it is the expected kind. Once the replay is no longer playing
// it reads nothing, and each callback falls back on its last value.
bool ReplayPlayer::nextItem(ReplayOp expected, const char* what, ReplayItem& item) {
    if (state_ != ReplayState::Playing) return false;
    // Peeked before next moves the reader on, for the message below.
    const ReplayOp found = reader_.peekOp();
    if (!reader_.next(item)) {
        depart("the recording is damaged");
        return false;
    }
    if (item.op == expected) return true;
    depart(std::string("the game made ") + what + " where the recording holds " + opName(found));
    return false;
}

ReplayState ReplayPlayer::playPass() {
    if (state_ != ReplayState::Playing) return state_;
    if (reader_.peekOp() == ReplayOp::End) {
        state_ = ReplayState::Ended;
        return state_;
    }
    ReplayItem item;
    if (!nextItem(ReplayOp::Pass, "a new pass", item)) return state_;
    beginTappedPass();
    runTimedPassWork();
    // Handling an event can itself read the clock or depart, so both conditions are tested again
    // each time round.
    while (state_ == ReplayState::Playing && reader_.peekOp() == ReplayOp::Event) {
        reader_.next(item);
        for (const Input& input : readRulesEvent(item.event)) giveRecordedToRules(input);
    }
    endTappedPass();
    // Anything but a new pass or the end is left over: a frame here means the game composed fewer
    // than were recorded.
    const ReplayOp after = reader_.peekOp();
    if (state_ == ReplayState::Playing && after != ReplayOp::Pass && after != ReplayOp::End)
        depart(std::string("the recording holds ") + opName(after) + " the game did not make");
    return state_;
}

Ticks ReplayPlayer::ticksRead(Ticks) {
    ReplayItem item;
    // Once departed, time still moves on, so that no wait can last for ever.
    if (!nextItem(ReplayOp::Ticks, "a clock read", item)) return ++lastTicks_;
    lastTicks_ = static_cast<Ticks>(item.value);
    return lastTicks_;
}

std::time_t ReplayPlayer::wallSecondsRead(std::time_t live) {
    ReplayItem item;
    if (!nextItem(ReplayOp::Wall, "a wall clock read", item)) return lastWall_;
    lastWall_ = static_cast<std::time_t>(item.value);
    // With a ticket, live is counted again from the ticket's time and must agree; without one, the
    // recorded value simply replaces it.
    if (replay_.header.ticket && lastWall_ != live) depart("the wall clock differs from the ticket's");
    return lastWall_;
}

PointerPosition ReplayPlayer::pointerRead(PointerPosition) {
    ReplayItem item;
    if (!nextItem(ReplayOp::Pointer, "a pointer read", item)) return lastPoint_;
    if (!insideFrame(item.point)) {
        depart("the recording is damaged (a pointer outside the frame)");
        return lastPoint_;
    }
    lastPoint_ = item.point;
    return lastPoint_;
}

void ReplayPlayer::frameComposed(const SDL_Surface* frame) {
    ReplayItem item;
    if (!nextItem(ReplayOp::Frame, "a frame", item)) return;
    if (frameCheck(frame) != item.value) {
        depart("the frame differs from the recorded one");
        return;
    }
    ++frames_;
}

// Compares with the game as it stands now, so it must be asked before anything else changes that
// game. A recorded score of 120 against 100 played gives "score 100 where the recording has 120".
std::string ReplayPlayer::differenceAtEnd() const {
    const ReplayHeader& header = replay_.header;
    const Game& g = game();
    std::string difference;
    const auto compare = [&difference](const char* what, long long recorded, long long played) {
        if (recorded == played) return;
        difference += std::string(difference.empty() ? "" : ", ") + what + " " + std::to_string(played) +
                      " where the recording has " + std::to_string(recorded);
    };
    compare("score", header.finalScore, g.totalScore);
    compare("rounds", header.rounds, g.roundsPlayed);
    compare("frames", header.frames, frames_);
    if (header.ending == ReplayEnding::GameOver) compare("game over", 1, menu().gameOverMode);
    return difference;
}

std::string describeReplayEnd(const ReplayPlayer& player, const Replay& replay) {
    if (player.state() == ReplayState::Departed) return player.departure();
    const std::string difference = player.differenceAtEnd();
    if (!difference.empty()) return "the replay ended differently: " + difference;
    const ReplayHeader& header = replay.header;
    return "replay ended as recorded: score " + std::to_string(header.finalScore) + ", " +
           std::to_string(header.rounds) + " rounds, " + std::to_string(header.frames) + " frames, " +
           (header.ending == ReplayEnding::GameOver ? "game over" : "left before the end");
}

// True means only that the replay ran: it may still have departed, which state() tells.
bool playReplayThrough(ReplayPlayer& player, const Replay& replay, std::string& problem) {
    if (!player.begin(problem)) return false;
    // Replaced only after begin succeeds, so a refused start leaves the present record alone.
    replaceAchievementRecord(replay.achievementRecord);
    setGameTap(&player);
    while (player.playPass() == ReplayState::Playing) {}
    setGameTap(nullptr);
    return true;
}
