#pragma once
// Records every game, from New game to game over or to leaving it, and keeps
// it in the replays folder: the last 20 games and the best one.
#include "app/GameTap.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStream.h"

#include <string>
#include <thread>
#include <vector>

constexpr int KeptRecentReplays = 20;
// In the player's folder, beside the best score.
constexpr const char* ReplayFolder = "replays";

class ReplayRecorder : public GameTap {
public:
    ReplayRecorder(std::string folder, std::string gameVersion);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    Ticks ticksRead(Ticks live) override;
    std::time_t wallSecondsRead(std::time_t live) override;
    PointerPosition pointerRead(PointerPosition live) override;
    void passStarted() override;
    void passEnded() override;
    void eventRouted(const SDL_Event& event) override;
    void frameComposed(const SDL_Surface* frame) override;
    void newGameStarted() override;
    void gameOverReached() override;

    // Keeps the game in progress as left, and waits until it is written;
    // called when the program quits.
    void finishGame();
    // The file the last finished game went to, once written; empty when none
    // was kept.
    const std::string& lastSaved();

private:
    struct Progress {
        ReplayWriter::Mark mark;
        std::int32_t score = 0;
        std::int32_t rounds = 0;
        std::uint32_t frames = 0;
        Ticks lastTicks = 0;
    };

    void beginGame();
    void keepPassDone();
    void finish(ReplayEnding ending);
    // Packing a game takes a good part of a second: it is written by a
    // thread of its own, so that game over does not stall the frames.
    void saveInBackground(Replay replay);
    void waitForSave();
    void save(const Replay& replay);

    std::string folder_;
    std::string gameVersion_;
    bool recording_ = false;
    bool startAfterPass_ = false;
    bool overAfterPass_ = false;
    ReplayWriter writer_;
    Replay replay_;
    Progress done_;
    std::uint32_t frames_ = 0;
    bool firstTicksSeen_ = false;
    Ticks firstTicks_ = 0;
    Ticks lastTicks_ = 0;
    std::string lastSaved_;
    std::thread saver_;
};

// File names: <date>-<time>-<score>.vrnreplay, in the player's local time.
std::string replayFileName(std::int64_t secondsSince1970, std::int32_t score);

// The names to remove from a folder holding these: all but the newest `kept`
// and the best (highest score, the oldest of equals).
std::vector<std::string> replaysToRemove(std::vector<std::string> names, int kept);
