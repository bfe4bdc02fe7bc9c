#include "audio/SoundBank.h"

#include "base/AssetList.h"
#include "gfx/AssetPath.h"
#include "platform/PlainFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int FirstFreeChannel = -1;
constexpr int AllChannels = -1;
constexpr int PlayOnce = 0;
constexpr int NoTimeLimit = -1;
constexpr int LoopForever = -1;
// Asks the mixer for a volume without changing it.
constexpr int QueryVolume = -1;
// Every effect channel is set alike, so the first one tells.
constexpr int FirstChannel = 0;
// SDL_mixer 1.2 reads this much of a music file to tell its kind, and on a
// shorter file returns without closing it: a file handle lost each time the
// title starts. No tune is that short, so such a file counts as missing.
constexpr std::uintmax_t MusicSignatureBytes = 12;

constexpr const char* EffectPaths[SoundEffectCount] = {
    "sound/bonus.wav", "sound/newball.wav",  "sound/newround.wav", "sound/releasedestroied.wav",
    "sound/right.wav", "sound/wrong.wav",    "sound/select.wav",   "sound/tiledestroied.wav",
    "sound/ach.wav",   "sound/bonussel.wav", "sound/gridsel.wav",  "sound/releasesel.wav",
    "sound/bang.wav",
};

Mix_Music* loadMusic(const char* path) {
    const std::string hostName = hostPath(path);
    std::error_code failure;
    const std::uintmax_t bytes = std::filesystem::file_size(hostName, failure);
    if (failure || bytes < MusicSignatureBytes || !isPlainFile(hostName)) return nullptr;
    return Mix_LoadMUS(hostName.c_str());
}

int levelWithin(int level) { return std::clamp(level, 0, LoudestSoundLevel); }

Mix_Chunk* loadEffect(const char* path) {
    std::FILE* file = openPlainStream(hostPath(path));
    if (file == nullptr) return nullptr;
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (stream == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    return Mix_LoadWAV_RW(stream, 1);
}

}  // namespace

void addSoundAssets(AssetPaths& paths) { paths.insert(paths.end(), std::begin(EffectPaths), std::end(EffectPaths)); }

SoundBank::SoundBank() {
    deviceOpen_ = Mix_OpenAudio(MixFrequency, MixFormat, MixChannels, MixBufferFrames) == 0;
    // Without a device nothing can be decoded for it; every handle stays empty.
    if (!deviceOpen_) return;
    for (int id = 0; id < SoundEffectCount; ++id) {
        effects[static_cast<std::size_t>(id)].reset(loadEffect(EffectPaths[id]));
    }
    applyVolumes();
}

// The tune and every chunk are let go before the device closes, in this
// order: SDL_mixer must not be left holding sounds of a closed device.
SoundBank::~SoundBank() {
    music.reset();
    for (ChunkHandle& chunk : effects) chunk.reset();
    fileEffect.reset();
    if (deviceOpen_) Mix_CloseAudio();
}

void SoundBank::play(SoundId id) {
    if (!soundOn) return;
    if (listener_ != nullptr) listener_->effectPlayed(id);
    Mix_Chunk* chunk = effects[static_cast<std::size_t>(id)].get();
    if (chunk != nullptr) Mix_PlayChannelTimed(FirstFreeChannel, chunk, PlayOnce, NoTimeLimit);
}

void SoundBank::playFile(const char* path) {
    if (!soundOn) return;
    if (listener_ != nullptr) listener_->filePlayed(path);
    if (!deviceOpen_) return;
    // The last clip is let go before the next one is loaded.
    fileEffect.reset();
    fileEffect.reset(loadEffect(path));
    if (fileEffect != nullptr) Mix_PlayChannelTimed(FirstFreeChannel, fileEffect.get(), PlayOnce, NoTimeLimit);
}

void SoundBank::playMusic(const char* path) {
    if (!soundOn || !deviceOpen_) return;
    music.reset();
    music.reset(loadMusic(path));
    if (music == nullptr) return;
    if (Mix_PlayMusic(music.get(), LoopForever) == 0) musicPath_ = path;
}

void SoundBank::haltMusic() {
    Mix_HaltMusic();
    musicPath_.clear();
    if (listener_ != nullptr) listener_->musicHalted();
}

void SoundBank::haltChannels() {
    Mix_HaltChannel(AllChannels);
    if (listener_ != nullptr) listener_->channelsHalted();
}

void SoundBank::setMusicLevel(int level) {
    musicLevel_ = levelWithin(level);
    applyVolumes();
}

void SoundBank::setEffectsLevel(int level) {
    effectsLevel_ = levelWithin(level);
    applyVolumes();
}

void SoundBank::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    applyVolumes();
}

void SoundBank::setAllMuted(bool muted) {
    allMuted_ = muted;
    applyVolumes();
}

int SoundBank::mixerMusicVolume() const { return deviceOpen_ ? Mix_VolumeMusic(QueryVolume) : -1; }

int SoundBank::mixerEffectsVolume() const { return deviceOpen_ ? Mix_Volume(FirstChannel, QueryVolume) : -1; }

// Channel volumes, not chunk volumes: they cover the story clip loaded later
// as well. Without a device the mixer has no channels to set (and divides
// by their count), so nothing is asked of it.
void SoundBank::applyVolumes() const {
    if (!deviceOpen_) return;
    Mix_VolumeMusic(musicMuted_ || allMuted_ ? 0 : mixerVolumeOf(musicLevel_));
    Mix_Volume(AllChannels, allMuted_ ? 0 : mixerVolumeOf(effectsLevel_));
}

void SoundBank::pauseAll() {
    paused_ = true;
    if (!deviceOpen_) return;
    Mix_Pause(AllChannels);
    Mix_PauseMusic();
}

void SoundBank::resumeAll() {
    paused_ = false;
    if (!deviceOpen_) return;
    Mix_Resume(AllChannels);
    Mix_ResumeMusic();
}
