#pragma once
// The long-run player: whole games, one after another, by input alone. It
// plays guided (tracks laid, balls let go, bonuses spent, each game given up
// after a few rounds so that games end too), tours every page of the menu,
// and mixes in bursts of random input so that it also goes where no plan
// leads. Every pass is watched by PassWatch.
#include "CommandChannel.h"
#include "GuidedPlayer.h"
#include "PassWatch.h"

#include "base/Clock.h"

#include <random>
#include <string>

class ScriptRunner;

struct MonkeyGoals {
    // The run ends once both are reached.
    long long events = 0;
    double gameHours = 0;
};

class Monkey {
public:
    Monkey(ScriptRunner& runner, CommandChannel& channel, GuidedPlayer& player, PassWatch& watch, unsigned seed);

    // Plays until the goals are reached; throws InvariantBroken when an
    // invariant breaks, here or in a quit's child.
    void run(const MonkeyGoals& goals);

    // Quits tried in a child process, each of which left no unpacked file.
    long long quitsChecked() const { return quitsChecked_; }

private:
    bool goalsReached(const MonkeyGoals& goals) const;
    void step();

    void lessonStep();

    // Menus and pages.
    void backToPlay();
    void startNewGame();
    void tour();
    void visitSettings();
    void visitAchievements();
    void readStory(int story);
    void visitCredits();
    void checkQuit();
    int quitInCopy(bool windowClose);
    void chooseItem(int item);
    void selectItem(int item);
    void setSound(bool on);

    // Play.
    void useBonus();
    void aimBonus(int kind);
    void useSlot(int slot);
    void giveUpStep();

    // Random input.
    void randomBurst();
    void randomEvent();
    void releaseHeldInput();
    bool wouldChooseQuit() const;

    int roll(int lowest, int highest);
    bool chance(int inEvery);

    ScriptRunner& runner_;
    CommandChannel& channel_;
    GuidedPlayer& player_;
    PassWatch& watch_;
    std::mt19937 dice_;
    // The rounds the current game is played for before it is given up.
    int roundsToPlay_ = 0;
    Ticks gameStartTick_ = 0;
    int toursDone_ = 0;
    long long quitsChecked_ = 0;
    // Input a burst left pressed.
    bool actionKeyDown_ = false;
    bool returnKeyDown_ = false;
    bool leftButtonDown_ = false;
};
