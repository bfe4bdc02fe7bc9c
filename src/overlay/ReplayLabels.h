#pragma once
// What the replay viewer shows over a recorded game: REPLAY, the time
// watched and the whole game's time, PAUSED while the viewer holds it, x4
// at four times the speed, and once the recording is played out a sign
// that it has ended (its last frame may be a round's flash, which then
// stands still). Set by the viewer; hidden in a game played.
#include "base/Clock.h"
#include "overlay/Overlay.h"

#include <string>

struct ReplayView {
    Ticks watchedMs = 0;
    Ticks totalMs = 0;
    bool paused = false;
    int speed = 1;
    bool ended = false;
};

// Minutes and seconds, "m:ss" (whole seconds, rounded down).
std::string minutesAndSeconds(Ticks ms);

// The line the labels show: "REPLAY 0:42 / 3:10", then "PAUSED" and "x4"
// when so, or "ENDED" once played out.
std::string replayLabelText(const ReplayView& view);

// The line of the sign at the end, naming the player's menu key: "Escape
// closes the window".
std::string replayEndHint();

class ReplayLabels : public Overlay {
public:
    bool shown() const override { return view_.has_value(); }
    void paint(SDL_Surface* presented) const override;

    void show(const ReplayView& view) { view_ = view; }
    void hide() { view_.reset(); }
    const std::optional<ReplayView>& view() const { return view_; }

private:
    std::optional<ReplayView> view_;
};

ReplayLabels& replayLabels();
