#pragma once
// The guides: marks on the board that show what its rules do, painted on the
// presented image while a game is in view. The bins' mouths under the first
// and the last column and the drains under the four between; the edges of
// the cells, and the empty slots as holes; a word where a ball was just
// lost, drained, hit or scored; the round's points and target and the
// total; a column one ball from death; the panel the keyboard works on, and
// a column whose exit is closed; a column held open. They read the game's
// state and never write it. On unless the player turns them off (the
// guides key, or `guides = off` in the settings file).
#include "overlay/BoardWatch.h"
#include "overlay/Overlay.h"

#include <cstdint>
#include <string>
#include <vector>

// How long a word stays where something happened, and the lit chute of a
// ball that just came in: counted in the game's frames, so that a paused
// game keeps them.
constexpr int MarkFrames = 45;
constexpr int NewBallFrames = 20;

struct GuideMark {
    BoardEventKind kind;
    // The centre of the word, in game pixels.
    int x;
    int y;
    std::string word;
    int framesLeft;
};

// The word a guide mark shows for an event; "" for an event shown another way.
std::string guideWord(const BoardEvent& event);

class GuideLayer : public Overlay {
public:
    bool takeInput(const Input& input) override;
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    void frameComposed() override;

    bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }
    const std::vector<GuideMark>& marks() const { return marks_; }
    // Forgets what happened: a board prepared anew (a lesson) starts with no marks.
    void restart();

private:
    void paintShapes(SDL_Surface* presented) const;
    void paintWords(SDL_Surface* presented) const;
    void addMark(const BoardEvent& event);

    bool on_ = true;
    BoardWatch watch_;
    std::vector<GuideMark> marks_;
    // The chutes lit for a ball that just came in, frames left for each.
    std::array<int, ReleaseColumns> newBallFrames_{};
};

GuideLayer& guideLayer();

// Told each time the player switches the guides on or off; nullptr: nobody.
void setGuidesSwitchedHook(void (*hook)(bool on));

// The words under the round's trough: "POINTS 12/48   TOTAL 64".
std::string guideScoreText(int roundPoints, int roundTarget, int totalScore);
