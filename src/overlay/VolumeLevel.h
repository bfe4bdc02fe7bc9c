#pragma once
// The level a volume key just set ("MUSIC 7/10" with a bar, or "MUSIC
// MUTED"), shown for a moment after each press. It is timed by the real
// clock around the game (untappedTicks), never by the game's own, so that it
// neither changes the game's course nor appears in a replay.
#include "app/VolumeKeys.h"
#include "overlay/Overlay.h"

#include <string>

// How long the level stays after the last press of a volume key.
constexpr Ticks VolumeLevelShownMs = 1500;

// The words of the level: "MUSIC 7/10", "EFFECTS 0/10", "MUSIC MUTED".
std::string volumeLevelText(VolumeKind kind, int level, bool muted);

class VolumeLevel : public Overlay {
public:
    bool takeEvent(const SDL_Event&) override { return false; }
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    std::optional<Ticks> untilChange() const override;

private:
    // Milliseconds since the latest press; none before the first.
    static std::optional<Ticks> sinceNotice();
};

VolumeLevel& volumeLevel();
