#pragma once
// Plays a recorded game back through the same passes of the main loop: the
// clocks and the pointer read what they read then, and the recorded events
// are routed in their passes. Every composed frame is checked against the
// recording; the first difference ends the replay where it departs.
#include "base/GameTap.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStream.h"

#include <string>

enum class ReplayState { Playing, Ended, Departed };

class ReplayPlayer : public GameTap {
public:
    explicit ReplayPlayer(const Replay& replay);
    // A game on a ticket counted its wall clock from it; that ends here.
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Puts the game as it was when the recording started; false, with
    // problem saying why, when the recorded start does not fit this game.
    bool begin(std::string& problem);

    // Plays the next recorded pass.
    ReplayState playPass();
    ReplayState state() const { return state_; }

    // The recorded clock at the next pass and at the first one.
    Ticks nextPassTicks() const;
    Ticks firstPassTicks() const { return firstTicks_; }

    int framesPlayed() const { return frames_; }
    // Why the replay departed from the recording.
    const std::string& departure() const { return departure_; }
    // After the end: empty when the game ended with the recorded score,
    // rounds and frames, else what differs.
    std::string differenceAtEnd() const;
    // Played to its end, and ended with the recorded score, rounds and frames.
    bool endedAsRecorded() const { return state_ == ReplayState::Ended && differenceAtEnd().empty(); }

    Ticks ticksRead(Ticks live) override;
    std::time_t wallSecondsRead(std::time_t live) override;
    PointerPosition pointerRead(PointerPosition live) override;
    void passStarted() override {}
    void passEnded() override {}
    void eventRouted(const SDL_Event&) override {}
    void frameComposed(const SDL_Surface* frame) override;
    void newGameStarted() override {}
    void gameOverReached() override {}

private:
    bool nextItem(ReplayOp expected, const char* what, ReplayItem& item);
    void depart(const std::string& why);

    const Replay& replay_;
    ReplayReader reader_;
    ReplayState state_ = ReplayState::Playing;
    std::string departure_;
    int frames_ = 0;
    Ticks firstTicks_ = 0;
    Ticks lastTicks_ = 0;
    std::time_t lastWall_ = 0;
    PointerPosition lastPoint_{0, 0};
};

// "replay ended as recorded: score 120, 3 rounds, 5400 frames" and the like.
std::string describeReplayEnd(const ReplayPlayer& player, const Replay& replay);

// Plays the recorded game through to its end at full speed, on the game as
// it stands: its recorded start and achievement record put in place, then
// every pass in a row, with player as the game's tap meanwhile. False, with
// problem saying why, when the recorded start does not fit this game; then
// nothing was played.
bool playReplayThrough(ReplayPlayer& player, const Replay& replay, std::string& problem);
