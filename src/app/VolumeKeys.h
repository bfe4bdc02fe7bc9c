#pragma once
// The volume keys: "-" and "=" turn the effects down and up, "[" and "]" the
// music, "m" mutes and unmutes the music. The shell takes them before
// routing, so the rules never see them and replays never record them.
// Levels run from 0 to 10 (10, full loudness, the default) and are kept in
// the settings file; the mute holds for the run and keeps the level.
#include "base/Clock.h"

#include <SDL.h>

#include <optional>

constexpr SDLKey EffectsDownKey = SDLK_MINUS;
constexpr SDLKey EffectsUpKey = SDLK_EQUALS;
constexpr SDLKey MusicDownKey = SDLK_LEFTBRACKET;
constexpr SDLKey MusicUpKey = SDLK_RIGHTBRACKET;
constexpr SDLKey MusicMuteKey = SDLK_m;

int musicVolume();
int effectsVolume();
bool musicMuted();

enum class VolumeKind { Music, Effects };

// A press of a volume key, for the level overlay: which level, and when.
// Given also when the level already stood at its end and stayed.
struct VolumeNotice {
    VolumeKind kind;
    Ticks at;
};

// The latest press of a volume key in this run; none before the first.
std::optional<VolumeNotice> lastVolumeNotice();

// True when the event was a volume key (its release included) and is used
// up; a press changes the level, the mixer and the settings file.
bool takeVolumeKey(const SDL_Event& event);

// What a volume key does, for a warning when a command is given it; nullptr
// for any other key.
const char* volumeKeyUse(SDLKey key);
