#include "PassWatch.h"

#include "FileChecks.h"
#include "ScenarioFiles.h"

#include "base/GameTap.h"
#include "replay/GameFields.h"
#include "tutorial/Tutorial.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* HighScoreFile = "highscore.vrn";
constexpr const char* AchievementFile = "ach.vrn";

bool inRange(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    return value >= lowest && value <= highest;
}

// The game's list of fields (GameFields.h) walked for the first field outside
// its range: the same ranges a replay's snapshot must keep.
class RangeWatch {
public:
    template <typename Field>
    void number(const FieldPath& path, const Field& field, std::int64_t least, std::int64_t most) {
        if (problem.empty() && !inRange(field, least, most)) problem = path.text() + " is " + std::to_string(field);
    }
    void tileKind(const FieldPath& path, const TileKind& kind) { checkTileKind(path, kind); }
    void tileKind(const FieldPath& path, const Tile& tile) { checkTileKind(path, tile.kind()); }
    void real(const FieldPath&, const float&) {}
    void generator(const FieldPath&) {}

    std::string problem;

private:
    void checkTileKind(const FieldPath& path, TileKind kind) {
        if (problem.empty() && !isTileKind(kind)) problem = path.text() + " is " + std::to_string(kind);
    }
};

// What the rules promise beyond the fields' ranges.
std::string ruleProblem() {
    const Game& g = game();
    for (int c = 0; c < ReleaseColumns; ++c) {
        for (int s = 0; s < BallsPerColumn; ++s) {
            const Ball& ball = g.ballRelease.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
            // On the screen or above it, never below or beside it.
            if (ball.active && (!inRange(ball.x, 0, ScreenWidth - 1) || ball.y >= ScreenHeight)) {
                return "release.balls[" + std::to_string(c) + "][" + std::to_string(s) + "] at (" +
                       std::to_string(ball.x) + ", " + std::to_string(ball.y) + ")";
            }
        }
    }
    // A story shows one of its own pictures; the index has one.
    const AchievementScreen& a = achievementScreen();
    const int pictures = a.page > 0 ? StoryPageCounts[static_cast<std::size_t>(a.page - 1)] : 1;
    if (!inRange(a.frame, 0, pictures - 1)) return "achievements.frame is " + std::to_string(a.frame);
    return "";
}

Page currentPage() { return static_cast<Page>(static_cast<int>(menu().page())); }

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
    RangeWatch ranges;
    visitGameFields(ranges);
    if (!ranges.problem.empty()) fail(ranges.problem);
    const std::string broken = ruleProblem();
    if (!broken.empty()) fail(broken);
}

// A file that is absent or cannot be read is passed over, and bestScore_ keeps its last value.
void PassWatch::checkFiles() {
    std::string bytes;
    if (fileExists(HighScoreFile) && readWholeFile(HighScoreFile, bytes)) {
        if (!filechecks::wellFormedHighScore(bytes))
            fail(std::string(HighScoreFile) + " holds \"" + encodeHex(bytes) + "\" (hex)");
        const int best = filechecks::highScoreValue(bytes);
        // An equal score passes: after 120, another 120 is fine and 90 fails.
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

void PassWatch::countLessons() {
    const bool ended = tutorial().state() == TutorialState::Result;
    if (ended && !lessonEnded_) {
        if (tutorial().verdict().outcome == LessonOutcome::Won) ++coverage_.lessonsWon;
        else ++coverage_.lessonsFailed;
    }
    lessonEnded_ = ended;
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
        // A lesson keeps no best score.
        if (g.totalScore > bestScore_ && !lessonGameInProgress()) {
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
    countLessons();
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
    // Stored even when a new game skipped the counting, or the emptied slots would count as uses
    // on the next pass.
    slots_ = slots;
}
