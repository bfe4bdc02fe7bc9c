#pragma once
// Records every game, from New game to game over or to leaving it, and keeps
// it in the replays folder: the last 20 games, the best one and those of the
// ten best games. A game that ends in a game over is entered in the table of
// the ten best games (platform/BestGames.h).
#include "base/GameTap.h"
#include "platform/BestGames.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

constexpr int KeptRecentReplays = 20;
// A game is kept in parts of about this much recording (three to seven
// hours of play), each a replay that plays alone from the moment it
// starts: what the game records it can always play back (ReplayFile reads
// at most 64 MiB), and recording holds a part at a time.
constexpr std::size_t ReplayPartBytes = 16u << 20;
// In the player's folder, beside the best score.
constexpr const char* ReplayFolder = "replays";

class ReplayRecorder : public GameTap {
public:
    // bestGamesPath is the table each game over enters; empty for none, and
    // then only the recent and the best replays are kept. partBytes is the
    // recording a part of a game holds before the next part begins.
    ReplayRecorder(std::string folder, std::string gameVersion, std::string bestGamesPath = "",
                   std::size_t partBytes = ReplayPartBytes);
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
    void lessonStarted() override;

    // Keeps the game in progress as left, and waits until it is written;
    // called when the program quits.
    void finishGame();
    // The file the last finished game went to, once written; empty when none
    // was kept.
    const std::string& lastSaved();
    // The place the last finished game took among the best games, known as
    // soon as it ends: 0 when it was left before its game over or did not
    // make the ten. (When the table cannot be written, a warning says so.)
    int lastGameRank() const { return lastGameRank_; }
    // The table, once the last finished game is kept (this waits for it).
    BestGames bestGames();
    // The path of an entry's replay; empty when it has none or it is gone.
    std::string replayPath(const BestGame& entry) const;
    // Told of each game kept, with its file and header, on the thread that
    // wrote it (the saving thread, or the game's when it has none): a
    // listener hands it on and returns at once.
    using SavedListener = std::function<void(const std::string& path, const ReplayHeader& header)>;
    void setSavedListener(SavedListener listener) {
        waitForSave();
        savedListener_ = std::move(listener);
    }
    // Where the dates of the replays and the table come from: the real
    // clock's seconds since 1970, unless a test sets another.
    void setDateClock(std::function<std::int64_t()> clock) { dateClock_ = std::move(clock); }

private:
    struct Progress {
        ReplayWriter::Mark mark;
        std::int32_t score = 0;
        std::int32_t rounds = 0;
        std::uint32_t frames = 0;
        Ticks lastTicks = 0;
    };

    void beginGame();
    void beginNextPart();
    void keepPassDone();
    void finish(ReplayEnding ending);
    // Packing a game takes a good part of a second: it is written by a
    // thread of its own, so that game over does not stall the frames.
    // What a finished game does to the table of the best games.
    struct TableChange {
        // False when the file could not be read: nothing enters it, and no
        // replay is known to be free to go.
        bool known = true;
        BestGames games;
        // The replays the file names as read.
        std::vector<std::string> named;
        // The game's place in games; 0 when it is not there.
        int rank = 0;
    };

    TableChange tableChange(const ReplayHeader& header, bool gameOver, std::int64_t endedAt);
    void saveInBackground(Replay replay, TableChange change);
    void waitForSave();
    void save(const Replay& replay, TableChange change);
    bool folderOfItsOwn();
    std::string keepReplay(const Replay& replay);
    void writeTable(TableChange& change);
    void pruneReplays(const std::vector<std::string>& named);

    std::string folder_;
    std::string gameVersion_;
    std::string bestGamesPath_;
    std::size_t partBytes_;
    std::function<std::int64_t()> dateClock_;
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
    int lastGameRank_ = 0;
    std::vector<std::string> tableWarnings_;
    // Written by the saving thread, read once it is joined.
    std::string lastSaved_;
    SavedListener savedListener_;
    bool folderLinkReported_ = false;
    std::thread saver_;
};

// File names: <date>-<time>-<score>.vrnreplay, in the player's local time.
std::string replayFileName(std::int64_t secondsSince1970, std::int32_t score);

// The names to remove from a folder holding these: all but the newest `kept`,
// the best (highest score, the oldest of equals) and those named by the
// table of the best games.
std::vector<std::string> replaysToRemove(std::vector<std::string> names, int kept,
                                         const std::vector<std::string>& named = {});
