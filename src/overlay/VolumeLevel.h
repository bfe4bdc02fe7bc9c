#pragma once
// The level a volume key just set ("MUSIC 7/10" with a bar, or "MUSIC
// MUTED"), shown for a moment after each press. It is timed by the real
// clock around the game (untappedTicks), never by the game's own, so that it
// neither changes the game's course nor appears in a replay.
#include "overlay/Overlay.h"

#include <optional>
#include <string>

enum class VolumeKind { Music, Effects };

// A press of a volume key, for the level overlay: which level, and when.
// Given also when the level already stood at its end and stayed.
struct VolumeNotice {
    VolumeKind kind;
    Ticks at;
};

// The latest press of a volume key in this run; none before the first.
std::optional<VolumeNotice> lastVolumeNotice();

// A volume key was pressed now (the real clock, untappedTicks).
void noteVolumeChange(VolumeKind kind);

// How long the level stays after the last press of a volume key.
constexpr Ticks VolumeLevelShownMs = 1500;

// The words of the level: "MUSIC 7/10", "EFFECTS 0/10", "MUSIC MUTED".
std::string volumeLevelText(VolumeKind kind, int level, bool muted);

class VolumeLevel : public Overlay {
public:
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    std::optional<Ticks> untilChange() const override;

private:
    // Milliseconds since the latest press; none before the first.
    static std::optional<Ticks> sinceNotice();
};

VolumeLevel& volumeLevel();
