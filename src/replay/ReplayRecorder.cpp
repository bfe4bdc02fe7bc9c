#include "replay/ReplayRecorder.h"

#include "achievements/AchievementRecord.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "game/Game.h"
#include "platform/HelperThreads.h"
#include "platform/Messages.h"
#include "platform/TextShapes.h"
#include "replay/FrameCheck.h"
#include "replay/GameSnapshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int MostNameTries = 100;

struct ReplayName {
    std::string name;
    std::string moment;
    long long score = 0;
    // A second game kept in the same second gets "-2", and so on.
    int sameSecond = 1;

    bool newerThan(const ReplayName& other) const {
        return moment != other.moment ? moment > other.moment : sameSecond > other.sameSecond;
    }
};

// The moment of a replay's name as replayFileName writes it, a '0' for each
// digit; the digits of its score at most (a minus may come first), and of its
// count of games kept in the same second.
constexpr std::string_view MomentShape = "0000-00-00-000000";
constexpr std::size_t MostScoreDigits = 10;
constexpr std::size_t MostSameSecondDigits = 3;

// MOMENT-SCORE.vrnreplay or MOMENT-SCORE-COUNT.vrnreplay, as the recorder
// names its files; any other name in the folder is not one of its replays.
bool parseReplayName(const std::string& name, ReplayName& parsed) {
    const std::string_view extension = ReplayExtension;
    if (name.size() < extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    const std::string stem = name.substr(0, name.size() - extension.size());
    const std::size_t scoreFirst = MomentShape.size() + 1;
    if (!hasShapeAt(stem, 0, MomentShape) || stem.size() < scoreFirst || stem[MomentShape.size()] != '-') return false;
    const std::size_t scoreDigitsFirst = scoreFirst + (scoreFirst < stem.size() && stem[scoreFirst] == '-' ? 1 : 0);
    const std::size_t scoreDigits = digitsInARow(stem, scoreDigitsFirst);
    if (scoreDigits == 0 || scoreDigits > MostScoreDigits) return false;
    const std::size_t scoreEnd = scoreDigitsFirst + scoreDigits;
    int sameSecond = 1;
    if (scoreEnd < stem.size()) {
        const std::size_t countDigits = digitsInARow(stem, scoreEnd + 1);
        if (stem[scoreEnd] != '-' || countDigits == 0 || countDigits > MostSameSecondDigits ||
            scoreEnd + 1 + countDigits != stem.size())
            return false;
        sameSecond = digitsValue(stem, scoreEnd + 1, countDigits);
    }
    parsed = ReplayName{name, stem.substr(0, MomentShape.size()),
                        std::stoll(stem.substr(scoreFirst, scoreEnd - scoreFirst)), sameSecond};
    return true;
}

// Dates are the player's, from the real clock: the game's own clock may be
// a virtual one, and is a recorded one when a replay is watched.
std::int64_t realDate() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

std::string replayFileName(std::int64_t secondsSince1970, std::int32_t score) {
    const auto seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&seconds, &local);
    char moment[32];
    std::strftime(moment, sizeof moment, "%Y-%m-%d-%H%M%S", &local);
    return std::string(moment) + "-" + std::to_string(score) + ReplayExtension;
}

std::vector<std::string> replaysToRemove(std::vector<std::string> names, int kept,
                                         const std::vector<std::string>& named) {
    std::vector<ReplayName> replays;
    for (const std::string& name : names) {
        ReplayName parsed;
        if (parseReplayName(name, parsed)) replays.push_back(parsed);
    }
    // Newest first; the name's moment sorts as text.
    std::sort(replays.begin(), replays.end(), [](const ReplayName& a, const ReplayName& b) { return a.newerThan(b); });
    const ReplayName* best = nullptr;
    for (const ReplayName& replay : replays) {
        if (best == nullptr || replay.score >= best->score) best = &replay;
    }
    std::vector<std::string> removed;
    for (std::size_t i = static_cast<std::size_t>(std::max(kept, 0)); i < replays.size(); ++i) {
        const bool inTable = std::find(named.begin(), named.end(), replays[i].name) != named.end();
        if (&replays[i] != best && !inTable) removed.push_back(replays[i].name);
    }
    return removed;
}

static_assert(2 * ReplayPartBytes <= MostReplayUnpackedBytes, "a part of a game, and a pass past it, is read back");

ReplayRecorder::ReplayRecorder(std::string folder, std::string gameVersion, std::string bestGamesPath,
                               std::size_t partBytes)
    : folder_(std::move(folder)),
      gameVersion_(std::move(gameVersion)),
      bestGamesPath_(std::move(bestGamesPath)),
      partBytes_(partBytes),
      dateClock_(realDate) {}

ReplayRecorder::~ReplayRecorder() { waitForSave(); }

const std::string& ReplayRecorder::lastSaved() {
    waitForSave();
    return lastSaved_;
}

BestGames ReplayRecorder::bestGames() {
    waitForSave();
    if (bestGamesPath_.empty()) return {};
    // Its warnings were shown when the last game ended.
    std::vector<std::string> warnings;
    return readBestGamesFile(bestGamesPath_, warnings).games;
}

std::string ReplayRecorder::replayPath(const BestGame& entry) const { return bestGameReplayPath(folder_, entry); }

void ReplayRecorder::waitForSave() {
    if (saver_.joinable()) saver_.join();
}

void ReplayRecorder::saveInBackground(Replay replay, TableChange change) {
    waitForSave();
    // Without helper threads the game waits for its own save, as at quit.
    if (helperThreadsAllowed(1) == 0) {
        save(replay, std::move(change));
        return;
    }
    saver_ = std::thread(
        [this, kept = std::move(replay), table = std::move(change)]() mutable { save(kept, std::move(table)); });
}

Ticks ReplayRecorder::ticksRead(Ticks live) {
    if (!recording_) return live;
    writer_.ticks(live);
    if (!firstTicksSeen_) {
        firstTicksSeen_ = true;
        firstTicks_ = live;
    }
    lastTicks_ = live;
    return live;
}

std::time_t ReplayRecorder::wallSecondsRead(std::time_t live) {
    if (recording_) writer_.wall(live);
    return live;
}

PointerPosition ReplayRecorder::pointerRead(PointerPosition live) {
    if (recording_) writer_.pointer(live);
    return live;
}

void ReplayRecorder::passStarted() {
    if (recording_) writer_.pass();
}

void ReplayRecorder::eventRouted(const SDL_Event& event) {
    if (recording_ && isReplayedEvent(event)) writer_.event(event);
}

void ReplayRecorder::frameComposed(const SDL_Surface* frame) {
    if (!recording_) return;
    writer_.frame(frameCheck(frame));
    ++frames_;
}

// A new game ends the one in progress as it stood after the last whole pass;
// the new one is recorded from the end of this pass, when it has been set up.
void ReplayRecorder::newGameStarted() {
    if (recording_) finish(ReplayEnding::Left);
    // A game over earlier in this pass belonged to the game just ended.
    overAfterPass_ = false;
    startAfterPass_ = true;
}

// A lesson is not recorded: the game before it ends there, as left.
void ReplayRecorder::lessonStarted() {
    if (recording_) finish(ReplayEnding::Left);
    overAfterPass_ = false;
    startAfterPass_ = false;
}

void ReplayRecorder::gameOverReached() {
    if (recording_) overAfterPass_ = true;
}

void ReplayRecorder::passEnded() {
    if (recording_) keepPassDone();
    if (overAfterPass_) finish(ReplayEnding::GameOver);
    overAfterPass_ = false;
    if (startAfterPass_) beginGame();
    else if (recording_ && writer_.bytes().size() >= partBytes_) beginNextPart();
    startAfterPass_ = false;
}

// The part recorded so far is kept as a game left here, and the game goes
// on being recorded from this pass's end, as a new game is.
void ReplayRecorder::beginNextPart() {
    finish(ReplayEnding::Left);
    beginGame();
}

void ReplayRecorder::finishGame() {
    if (recording_) finish(ReplayEnding::Left);
    waitForSave();
}

void ReplayRecorder::beginGame() {
    replay_ = Replay{};
    replay_.header.gameVersion = gameVersion_;
    replay_.header.difficulty = game().difficulty;
    replay_.header.startedAt = dateClock_();
    replay_.header.ticket = ticketInPlay();
    replay_.start = takeSnapshot();
    replay_.achievementRecord = readAchievementRecordStart();
    writer_.clear();
    frames_ = 0;
    firstTicksSeen_ = false;
    done_ = Progress{};
    done_.mark = writer_.mark();
    recording_ = true;
}

void ReplayRecorder::keepPassDone() {
    const Game& g = game();
    done_ = Progress{writer_.mark(), g.totalScore, g.roundsPlayed, frames_, lastTicks_};
}

void ReplayRecorder::finish(ReplayEnding ending) {
    recording_ = false;
    writer_.cutBackTo(done_.mark);
    writer_.end();
    ReplayHeader& header = replay_.header;
    header.finalScore = done_.score;
    header.rounds = done_.rounds;
    header.frames = done_.frames;
    header.ending = ending;
    header.durationMs = firstTicksSeen_ ? static_cast<std::uint32_t>(ticksAfter(done_.lastTicks, firstTicks_)) : 0;
    replay_.passes = writer_.takeBytes();
    // The table as the last save left it.
    waitForSave();
    TableChange change = tableChange(header, ending == ReplayEnding::GameOver, dateClock_());
    lastGameRank_ = change.rank;
    saveInBackground(std::move(replay_), std::move(change));
    replay_ = Replay{};
    writer_.clear();
}

// Read here, in the frame that ends the game, so that its place is known at
// once; written by the saving thread once the replay has its name.
ReplayRecorder::TableChange ReplayRecorder::tableChange(const ReplayHeader& header, bool gameOver,
                                                        std::int64_t endedAt) {
    TableChange change;
    if (bestGamesPath_.empty()) return change;
    std::vector<std::string> warnings;
    BestGamesRead table = readBestGamesFile(bestGamesPath_, warnings);
    // Every game reads the table: a file that stays as it was is told of once.
    if (warnings != tableWarnings_) {
        for (const std::string& warning : warnings) printMessage(warning);
    }
    tableWarnings_ = warnings;
    change.known = table.readable;
    change.named = replaysNamed(table.games);
    change.games = std::move(table.games);
    if (change.known && gameOver) {
        change.rank =
            enterBestGame(change.games, BestGame{header.finalScore, header.rounds, header.difficulty, endedAt, ""});
    }
    return change;
}

// In the saving thread: the replay, then the table, then the pruning,
// which must spare every replay the table names.
void ReplayRecorder::save(const Replay& replay, TableChange change) {
    const bool ownFolder = folderOfItsOwn();
    lastSaved_ = ownFolder ? keepReplay(replay) : "";
    if (savedListener_ && !lastSaved_.empty()) savedListener_(lastSaved_, replay.header);
    // A table kept in the replays folder goes with it.
    const bool tableInFolder = fs::path(bestGamesPath_).parent_path() == fs::path(folder_);
    if (change.rank > 0 && (ownFolder || !tableInFolder)) writeTable(change);
    // A replay that could not be kept takes no other's place.
    if (change.known && !lastSaved_.empty()) pruneReplays(change.named);
}

// The replays folder is the game's own: a link in its place (wherever it
// points) is never saved into or pruned, and costs one line.
bool ReplayRecorder::folderOfItsOwn() {
    struct stat status {};
    if (lstat(folder_.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    if (!folderLinkReported_) printMessage(folder_ + " is a link, not a folder of the game's own: no replay is kept");
    folderLinkReported_ = true;
    return false;
}

std::string ReplayRecorder::keepReplay(const Replay& replay) {
    std::error_code failure;
    fs::create_directories(folder_, failure);
    const std::string base = replayFileName(replay.header.startedAt, replay.header.finalScore);
    fs::path path = fs::path(folder_) / base;
    for (int attempt = 2; fs::exists(path, failure) && attempt < MostNameTries; ++attempt) {
        const std::string stem = base.substr(0, base.size() - std::char_traits<char>::length(ReplayExtension));
        path = fs::path(folder_) / (stem + "-" + std::to_string(attempt) + ReplayExtension);
    }
    std::string problem;
    if (!saveReplay(path.string(), replay, problem)) {
        printMessage("the replay was not kept: " + problem);
        return "";
    }
    return path.string();
}

// The entered game gets its replay's name, which is spared from then on,
// whether or not the new table reaches the disk (the old one names the rest).
void ReplayRecorder::writeTable(TableChange& change) {
    BestGame& entered = change.games[change.rank - 1];
    if (!lastSaved_.empty()) {
        entered.replay = fs::path(lastSaved_).filename().string();
        change.named.push_back(entered.replay);
    }
    std::string problem;
    if (!writeBestGamesFile(bestGamesPath_, change.games, problem))
        printMessage("the game was not kept among the best games: " + problem);
}

// Only in a real folder of the game's own, and only its plain files: a link
// in the folder's place, or in a replay's, is never followed.
void ReplayRecorder::pruneReplays(const std::vector<std::string>& named) {
    const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    DIR* entries = fdopendir(folder);
    if (entries == nullptr) {
        close(folder);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(entries)) {
        struct stat status {};
        if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            names.push_back(entry->d_name);
    }
    for (const std::string& name : replaysToRemove(names, KeptRecentReplays, named)) unlinkat(folder, name.c_str(), 0);
    closedir(entries);
}
