#pragma once
// The volume commands: "-" and "=" turn the effects down and up, "[" and
// "]" the music, "m" mutes and unmutes the music. The shell takes them
// before the overlays and the rules, so the rules never hear them and
// replays never record them. Levels run from 0 to 10 (10, full loudness,
// the default) and are kept in the settings file; the mute holds for the run
// and keeps the level. A step lifts the options' mute of every sound too.
#include "input/Input.h"

// True when the input was a volume command (its release included) and is
// used up; a press changes the level, the mixer and the settings file, and
// the level is shown for a moment (overlay/VolumeLevel).
bool takeVolumeCommand(const Input& input);
