#pragma once
// A player that plays real games through input alone, reading the game's
// state to choose its moves: it lays out a track from the leftmost column to
// the left bin and one from the rightmost column to the right bin, lets go
// the balls that those tracks score, and throws away the others into empty
// cells. Every move is a scenario command (mouse drags, presses, keys, time).
#include "BoardPlan.h"
#include "CommandChannel.h"

#include <vector>

class Ball;

class GuidedPlayer {
public:
    explicit GuidedPlayer(CommandChannel& channel) : channel_(channel) {}

    // Prints a line of progress every few hundred frames.
    void setTrace(bool on) { trace_ = on; }

    // New game from the title or game-over menu.
    void startNewGame();
    // Plays until the game's total reaches `total`; false when the game ends
    // or `frameLimit` frames pass first. Each round end is checked in the
    // transcript with an expect of the total it reached.
    bool playUntilTotal(int total, int frameLimit);
    // One move of play: arrange the board, let go or throw away some balls,
    // or else let one frame pass.
    void playStep();
    // Stops playing: calls ball after ball and lets none go, so that the
    // columns fill and die; true once the game is over, within mostFrames.
    bool letColumnsFill(int mostFrames);
    int framesPlayed() const { return frames_; }
    // The board may have been changed by other input: plan it afresh.
    void forgetArrangement() { arrangedValid_ = false; }
    // From a game in play: Escape, the menu's Achievements item, the entry of
    // achievement 1, then every picture of its story, back to the index.
    void openFirstStory();

private:
    void arrangeBoard();
    bool releaseSomeBall();
    bool handleColumn(int column, const boardplan::Kinds& kinds);
    bool throwAwayFromHighway(int column, const std::vector<const Ball*>& balls);
    void letGo(int column, const std::vector<const Ball*>& balls);
    void slideTile(const boardplan::Slide& slide);
    void callBallWhenAllowed();
    void advanceFrame();
    void noteRoundEnds();
    void reportProgress() const;

    boardplan::Kinds currentKinds() const;
    bool ballsFalling() const;
    bool tileCarriesBall(int cell) const;
    bool ballComingInto(int cell) const;

    CommandChannel& channel_;
    bool trace_ = false;
    // The grid as last arranged; a difference means the board changed under us.
    boardplan::Kinds arranged_{};
    bool arrangedValid_ = false;
    int arrangedRound_ = 0;
    int roundsSeen_ = 0;
    int frames_ = 0;
    // The frame since which the board has waited to be arranged, or -1.
    int waitingSince_ = -1;
};
