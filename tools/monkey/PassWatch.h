#pragma once
// What the monkey watches after every pass of the main loop: the game's
// invariants, which must hold whatever input came, and how far into the game
// the input has reached. It only reads the game.
#include "achievements/AchievementScreen.h"
#include "app/Shell.h"
#include "bonus/BonusBar.h"
#include "menu/Menu.h"

#include <array>
#include <stdexcept>
#include <string>

// A broken invariant: what broke, and where (the pass it was seen after).
class InvariantBroken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pages a player can be looking at, in the order of the report: the
// menu's own pages (MenuPage, in its order), then the quit.
enum class Page { Play, Title, GameMenu, GameOver, Settings, Credits, Achievements, Story, Quit, Count };
static_assert(static_cast<int>(Page::Story) == static_cast<int>(MenuPage::Story), "the menu's pages come first");
constexpr int PageCount = static_cast<int>(Page::Count);
constexpr std::array<const char*, PageCount> PageNames{"play",    "title",        "game menu", "game over", "settings",
                                                       "credits", "achievements", "story",     "quit"};

struct Coverage {
    long long roundEnds = 0;
    long long gameOvers = 0;
    std::array<long long, BonusKindCount> bonusUses{};
    std::array<long long, StoryCount> storiesOpened{};
    std::array<long long, PageCount> pageVisits{};
    // Lessons of First steps ended, won and failed.
    long long lessonsWon = 0;
    long long lessonsFailed = 0;
};

class PassWatch {
public:
    // Checks the invariants and counts what the pass reached; throws
    // InvariantBroken when an invariant does not hold.
    void afterPass(const PassResult& result);
    // A page the runner cannot show, such as quit, checked elsewhere.
    void visited(Page page) { ++coverage_.pageVisits[static_cast<std::size_t>(page)]; }

    const Coverage& coverage() const { return coverage_; }
    long long passes() const { return passes_; }

private:
    void checkState() const;
    void checkFiles();
    void countProgress();
    void countLessons();
    void countBonusUses(bool newGame);
    [[noreturn]] void fail(const std::string& what) const;

    Coverage coverage_;
    long long passes_ = 0;
    // The best score as last read; it may only grow.
    int bestScore_ = 0;
    // What the previous pass saw.
    int roundsPlayed_ = 0;
    bool gameOver_ = false;
    bool lessonEnded_ = false;
    bool menuOpen_ = true;
    int storyPage_ = 0;
    Page page_ = Page::Title;
    std::array<BonusKind, BonusSlots> slots_{};
};
