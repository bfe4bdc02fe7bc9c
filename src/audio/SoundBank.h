#pragma once
#include "audio/MixerHandle.h"

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <string>

enum SoundId : int {
    SfxBonus = 0,
    SfxNewBall = 1,
    SfxNewRound = 2,
    SfxReleaseDestroyed = 3,
    SfxRight = 4,
    SfxWrong = 5,
    SfxSelect = 6,
    SfxTileDestroyed = 7,
    SfxAchievement = 8,
    SfxBonusSelect = 9,
    SfxGridSelect = 10,
    SfxReleaseSelect = 11,
    SfxBang = 12,
};
constexpr int SoundEffectCount = 13;

// The audio format the bank opens the mixer with; the generated sounds are
// made for it.
constexpr int MixFrequency = 22050;
constexpr Uint16 MixFormat = AUDIO_S16LSB;
constexpr int MixChannels = 2;
constexpr int MixBufferFrames = 128;

// The player's loudness of the music and of the effects: 0 is silent, the
// loudest level the mixer's full volume, as the game has always sounded.
constexpr int LoudestSoundLevel = 10;

// The mixer's volume (0 to MIX_MAX_VOLUME) for a level.
constexpr int mixerVolumeOf(int level) { return MIX_MAX_VOLUME * level / LoudestSoundLevel; }

// Told of every sound the bank starts or stops; lets a replay see the sound
// without a sound card.
class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual void effectPlayed(SoundId id) = 0;
    virtual void filePlayed(const std::string& path) = 0;
    virtual void musicHalted() = 0;
    virtual void channelsHalted() = 0;
};

// Every sound of the game: thirteen effects, the title music and one clip
// loaded from a file. Without a sound device everything is silent.
class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    void play(SoundId id);
    void playFile(const char* path);
    void playMusic(const char* path);
    void haltMusic();
    void haltChannels();
    // Holds every effect and the tune where they are, and lets them go on
    // from there: a paused game is silent and sounds on as it left off.
    void pauseAll();
    void resumeAll();
    bool allPaused() const { return paused_; }

    // The settings page's switch: with it off no effect or tune starts.
    void setSoundOn(bool on) { soundOn = on ? 1 : 0; }
    void setListener(SoundListener* newListener) { listener_ = newListener; }

    // Levels 0 to LoudestSoundLevel, out-of-range values held at the ends.
    // They act at once on what plays; the switch above is not touched. A
    // muted tune keeps its level for when it is heard again.
    void setMusicLevel(int level);
    void setEffectsLevel(int level);
    void setMusicMuted(bool muted);
    // The player's mute of every sound, around the game: the mixer is
    // silent, while the game plays its sounds as ever and the switch above
    // is not touched. The levels stay for when the sound comes back.
    void setAllMuted(bool muted);
    int musicLevel() const { return musicLevel_; }
    int effectsLevel() const { return effectsLevel_; }
    bool musicMuted() const { return musicMuted_; }
    bool allMuted() const { return allMuted_; }
    // The mixer's own volumes as it plays now (0 to MIX_MAX_VOLUME); -1
    // without a sound device.
    int mixerMusicVolume() const;
    int mixerEffectsVolume() const;
    // The path of the tune loaded and started, "" when none plays.
    const std::string& playingMusic() const { return musicPath_; }

    std::uint8_t soundOn = 1;
    std::array<ChunkHandle, SoundEffectCount> effects{};
    MusicHandle music;
    ChunkHandle fileEffect;

private:
    void applyVolumes() const;

    SoundListener* listener_ = nullptr;
    int musicLevel_ = LoudestSoundLevel;
    int effectsLevel_ = LoudestSoundLevel;
    bool musicMuted_ = false;
    bool allMuted_ = false;
    std::string musicPath_;
    bool deviceOpen_ = false;
    bool paused_ = false;
};
