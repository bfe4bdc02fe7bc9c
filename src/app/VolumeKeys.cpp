#include "app/VolumeKeys.h"

#include "app/KeptSettings.h"
#include "audio/SoundBank.h"
#include "base/Singletons.h"
#include "overlay/VolumeLevel.h"

namespace {

constexpr int LevelStep = 1;

// Turning a level up or down lets it be heard again, through the music's
// mute and the options' mute of every sound: the new level is what the
// player asked to hear.
void stepMusic(int step) {
    SoundBank& bank = soundBank();
    bank.setMusicMuted(false);
    bank.setAllMuted(false);
    bank.setMusicLevel(bank.musicLevel() + step);
}

void stepEffects(int step) {
    soundBank().setAllMuted(false);
    soundBank().setEffectsLevel(soundBank().effectsLevel() + step);
}

struct VolumeCommand {
    Command command;
    VolumeKind kind;
    void (*press)();
};

constexpr VolumeCommand VolumeCommands[] = {
    {Command::EffectsDown, VolumeKind::Effects, [] { stepEffects(-LevelStep); }},
    {Command::EffectsUp, VolumeKind::Effects, [] { stepEffects(LevelStep); }},
    {Command::MusicDown, VolumeKind::Music, [] { stepMusic(-LevelStep); }},
    {Command::MusicUp, VolumeKind::Music, [] { stepMusic(LevelStep); }},
    {Command::MusicMute, VolumeKind::Music, [] { soundBank().setMusicMuted(!soundBank().musicMuted()); }},
};

const VolumeCommand* volumeCommandOf(const Input& input) {
    if (!input.isPress() && !input.isRelease()) return nullptr;
    for (const VolumeCommand& entry : VolumeCommands) {
        if (entry.command == input.command) return &entry;
    }
    return nullptr;
}

}  // namespace

bool takeVolumeCommand(const Input& input) {
    const VolumeCommand* entry = volumeCommandOf(input);
    if (entry == nullptr) return false;
    if (input.isRelease()) return true;
    entry->press();
    noteVolumeChange(entry->kind);
    gameSettingsChanged();
    return true;
}
