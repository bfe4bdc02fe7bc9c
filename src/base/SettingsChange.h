#pragma once
// The menu changes the difficulty and the sound; the shell keeps them in the
// settings file (app/KeptSettings) once it has connected one.

// nullptr: nobody listens, and a change is only this run's.
void setSettingsChangeListener(void (*listener)());

// The menu changed the difficulty or the sound.
void settingsChanged();
