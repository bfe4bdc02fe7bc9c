// The player's volumes reach SDL_mixer's own volumes, the loudest level is
// the mixer's full volume (the game as it always sounded), and without a
// sound device the levels are kept and the mixer is left alone.
#include "audio/SoundBank.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

// The sound bank opens the device itself; the driver is chosen here, and
// the one before is given back.
class SoundDriver : public ::testing::Test {
protected:
    void SetUp() override {
        const char* before = std::getenv(DriverVariable);
        hadDriver_ = before != nullptr;
        if (hadDriver_) driverBefore_ = before;
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (hadDriver_) setenv(DriverVariable, driverBefore_.c_str(), 1);
        else unsetenv(DriverVariable);
    }
    void useDriver(const char* name) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv(DriverVariable, name, 1);
    }

private:
    static constexpr const char* DriverVariable = "SDL_AUDIODRIVER";
    bool hadDriver_ = false;
    std::string driverBefore_;
};

TEST(SoundLevels, TheLoudestLevelIsTheMixersFullVolume) {
    EXPECT_EQ(mixerVolumeOf(LoudestSoundLevel), MIX_MAX_VOLUME);
    EXPECT_EQ(mixerVolumeOf(5), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(mixerVolumeOf(0), 0);
}

TEST_F(SoundDriver, LevelsActOnTheMixerAndTheMuteKeepsTheLevel) {
    useDriver("dummy");
    SoundBank bank;
    ASSERT_EQ(bank.mixerMusicVolume(), MIX_MAX_VOLUME) << "no sound device: " << Mix_GetError();
    EXPECT_EQ(bank.mixerEffectsVolume(), MIX_MAX_VOLUME);
    bank.setMusicLevel(5);
    bank.setEffectsLevel(3);
    EXPECT_EQ(bank.mixerMusicVolume(), mixerVolumeOf(5));
    EXPECT_EQ(bank.mixerEffectsVolume(), mixerVolumeOf(3));
    bank.setMusicMuted(true);
    EXPECT_EQ(bank.mixerMusicVolume(), 0);
    EXPECT_EQ(bank.musicLevel(), 5);
    bank.setMusicMuted(false);
    EXPECT_EQ(bank.mixerMusicVolume(), mixerVolumeOf(5));
    bank.setMusicLevel(LoudestSoundLevel + 4);
    bank.setEffectsLevel(-2);
    EXPECT_EQ(bank.musicLevel(), LoudestSoundLevel);
    EXPECT_EQ(bank.effectsLevel(), 0);
    EXPECT_EQ(bank.mixerEffectsVolume(), 0);
}

// The mixer without a device has no channels, and setting the volume of
// "every channel" would divide by their count: nothing is asked of it.
TEST_F(SoundDriver, WithoutASoundDeviceTheLevelsAreKeptSilently) {
    useDriver("no-such-driver");
    SoundBank bank;
    bank.setMusicLevel(2);
    bank.setEffectsLevel(7);
    bank.setMusicMuted(true);
    EXPECT_EQ(bank.musicLevel(), 2);
    EXPECT_EQ(bank.effectsLevel(), 7);
    EXPECT_TRUE(bank.musicMuted());
    EXPECT_EQ(bank.mixerMusicVolume(), -1);
    EXPECT_EQ(bank.mixerEffectsVolume(), -1);
    bank.play(SfxBang);
    bank.playMusic("sound/intro.xm");
}

}  // namespace
