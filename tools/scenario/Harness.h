#pragma once
// What the runner puts in place of the machine: a clock that moves only when
// the script says so, a mouse that sits where the script puts it, and an ear
// on the sound bank. They live in static storage so that the game's own
// exit handlers, which run after main returns, still find them.
#include "FlashMeter.h"

#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/Pointer.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// Ticks are virtual milliseconds; the wall clock starts at a fixed, far-off
// second so that reseeds from it are the same on every run.
class VirtualClock : public TimeSource {
public:
    static constexpr std::time_t WallClockStart = 1000000000;

    Ticks ticks() const override { return now; }
    std::time_t wallSeconds() const override { return wallSecondsBefore(0); }
    // Exact to the millisecond: a game whose clocks stood still reads the
    // wall clock a game never paused reads at the same moment of play.
    std::time_t wallSecondsBefore(Ticks earlier) const override {
        return WallClockStart + static_cast<std::time_t>((now - earlier) / TicksPerSecond);
    }

    Ticks now = 0;
};

class VirtualPointer : public PointerSource {
public:
    PointerPosition position() const override { return where; }

    PointerPosition where{0, 0};
};

// Keeps a log of every sound the bank starts or stops.
class SoundRecorder : public SoundListener {
public:
    void effectPlayed(SoundId id) override { played.push_back(id); }
    void filePlayed(const std::string& path) override { files.push_back(path); }
    void musicHalted() override { ++musicHalts; }
    void channelsHalted() override { ++channelHalts; }

    // `sounds clear`: the halt counters are not part of it.
    void clearPlayed() {
        played.clear();
        files.clear();
    }

    std::vector<int> played;
    std::vector<std::string> files;
    int musicHalts = 0;
    int channelHalts = 0;
};

struct Harness {
    VirtualClock clock;
    VirtualPointer pointer;
    SoundRecorder sounds;
    // Frames composed since start-up.
    int frames = 0;
    // The replays the table of the best games asked to watch, in order: the
    // runner notes them instead of opening a window.
    std::vector<std::string> watchRequests;
    // `flash-meter start`: the flashes of every image shown after a frame
    // composed from then on.
    std::optional<FlashMeter> flashMeter;
};
