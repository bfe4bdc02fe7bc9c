#include "app/VolumeKeys.h"

#include "app/KeptSettings.h"
#include "audio/SoundBank.h"
#include "base/Singletons.h"

namespace {

constexpr int LevelStep = 1;

std::optional<VolumeNotice> notice;

// Turning the music up or down lets it be heard again: the new level is
// what the player asked to hear.
void stepMusic(int step) {
    SoundBank& bank = soundBank();
    bank.setMusicMuted(false);
    bank.setMusicLevel(bank.musicLevel() + step);
}

void stepEffects(int step) { soundBank().setEffectsLevel(soundBank().effectsLevel() + step); }

struct VolumeKey {
    SDLKey key;
    const char* use;
    VolumeKind kind;
    void (*press)();
};

constexpr VolumeKey VolumeKeys[] = {
    {EffectsDownKey, "turning the effects down", VolumeKind::Effects, [] { stepEffects(-LevelStep); }},
    {EffectsUpKey, "turning the effects up", VolumeKind::Effects, [] { stepEffects(LevelStep); }},
    {MusicDownKey, "turning the music down", VolumeKind::Music, [] { stepMusic(-LevelStep); }},
    {MusicUpKey, "turning the music up", VolumeKind::Music, [] { stepMusic(LevelStep); }},
    {MusicMuteKey, "muting the music", VolumeKind::Music, [] { soundBank().setMusicMuted(!soundBank().musicMuted()); }},
};

const VolumeKey* volumeKeyOf(SDLKey key) {
    for (const VolumeKey& entry : VolumeKeys) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

}  // namespace

int musicVolume() { return soundBank().musicLevel(); }
int effectsVolume() { return soundBank().effectsLevel(); }
bool musicMuted() { return soundBank().musicMuted(); }

std::optional<VolumeNotice> lastVolumeNotice() { return notice; }

bool takeVolumeKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const VolumeKey* entry = volumeKeyOf(event.key.keysym.sym);
    if (entry == nullptr) return false;
    if (event.type == SDL_KEYUP) return true;
    entry->press();
    notice = VolumeNotice{entry->kind, untappedTicks()};
    gameSettingsChanged();
    return true;
}

const char* volumeKeyUse(SDLKey key) {
    const VolumeKey* entry = volumeKeyOf(key);
    return entry == nullptr ? nullptr : entry->use;
}
