// The keys the shell takes before routing, against the real main loop's
// pass: what reaches the rules is what a replay records, so a volume key
// never reaches them and reads no clock on a replay's account, and a key of
// the player's choice reaches them as the usual key. The game is started
// headless once for this program (ReplayGameTest.cpp) and put back as found.
#include "HeadlessSession.h"

#include "app/Shell.h"
#include "app/VolumeKeys.h"
#include "audio/SoundBank.h"
#include "base/GameTap.h"
#include "base/Singletons.h"
#include "input/KeyBindings.h"
#include "overlay/VolumeLevel.h"
#include "replay/GameSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Hears what a recorder would keep, and hands every value back unchanged.
class TapSpy : public GameTap {
public:
    Ticks ticksRead(Ticks live) override {
        ++ticksReads;
        return live;
    }
    std::time_t wallSecondsRead(std::time_t live) override { return live; }
    PointerPosition pointerRead(PointerPosition live) override { return live; }
    void passStarted() override {}
    void passEnded() override {}
    void eventRouted(const SDL_Event& event) override {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            routedKeys.emplace_back(event.type, event.key.keysym.sym);
    }
    void frameComposed(const SDL_Surface*) override {}
    void newGameStarted() override {}
    void gameOverReached() override {}

    int ticksReads = 0;
    std::vector<std::pair<Uint8, SDLKey>> routedKeys;
};

void pushKey(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// One pass of the main loop with a spy for a tap, at a moment with no frame
// due, so that the pass reads the clock the same way each time.
class ShellKeys : public ::testing::Test {
protected:
    void SetUp() override {
        taken_ = takeSnapshot();
        levels_ = {soundBank().musicLevel(), soundBank().effectsLevel()};
        setGameTap(&spy_);
    }
    void TearDown() override {
        setGameTap(nullptr);
        std::vector<std::string> warnings;
        playerKeyBindings().choose(KeyBindings::Names{}, KeyBindings::Lines{}, "", warnings);
        soundBank().setMusicLevel(levels_.first);
        soundBank().setEffectsLevel(levels_.second);
        soundBank().setMusicMuted(false);
        std::string problem;
        EXPECT_TRUE(restoreSnapshot(taken_, problem)) << problem;
    }
    // The clock stands still: after one pass nothing more is due, and each
    // pass reads it alike.
    int ticksReadsOfOnePass() {
        spy_.ticksReads = 0;
        runMainLoopPass();
        return spy_.ticksReads;
    }

    TapSpy spy_;

private:
    SnapshotValues taken_;
    std::pair<int, int> levels_;
};

TEST_F(ShellKeys, VolumeKeysNeverReachTheRulesNorReadTheirClock) {
    runMainLoopPass();
    const int ticksReadsAlone = ticksReadsOfOnePass();
    soundBank().setEffectsLevel(6);
    for (const SDLKey key : {SDLK_MINUS, SDLK_LEFTBRACKET, SDLK_m}) {
        pushKey(SDL_KEYDOWN, key);
        pushKey(SDL_KEYUP, key);
    }
    EXPECT_EQ(ticksReadsOfOnePass(), ticksReadsAlone);
    EXPECT_TRUE(spy_.routedKeys.empty());
    EXPECT_EQ(soundBank().effectsLevel(), 5);
    EXPECT_TRUE(soundBank().musicMuted());
    ASSERT_TRUE(lastVolumeNotice().has_value());
    EXPECT_EQ(lastVolumeNotice()->kind, VolumeKind::Music);
    EXPECT_EQ(lastVolumeNotice()->at, sessionHarness().clock.now);
}

TEST_F(ShellKeys, AChosenKeyReachesTheRulesAsTheUsualOne) {
    KeyBindings::Names names{};
    names[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Call))] = "x";
    std::vector<std::string> warnings;
    playerKeyBindings().choose(names, KeyBindings::Lines{}, "settings.ini", warnings);
    ASSERT_TRUE(warnings.empty());
    for (const SDLKey key : {SDLK_x, SDLK_q}) {
        pushKey(SDL_KEYDOWN, key);
        pushKey(SDL_KEYUP, key);
    }
    runMainLoopPass();
    const std::vector<std::pair<Uint8, SDLKey>> expected = {{SDL_KEYDOWN, SDLK_q}, {SDL_KEYUP, SDLK_q}};
    EXPECT_EQ(spy_.routedKeys, expected);
}

}  // namespace
