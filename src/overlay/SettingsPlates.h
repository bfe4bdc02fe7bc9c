#pragma once
// The settings page's two unused squares as plain plates. Its picture shows
// a padlock and "LOCKED" on the third and fourth squares, as if a feature
// waited to be earned there; nothing does (the menu keeps those items
// disabled on this page). Over the presented image they get the plain
// socket of the first square, the one the difficulty face sits in.
#include "overlay/Overlay.h"

class SettingsPlates : public Overlay {
public:
    // While the settings page is open.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

SettingsPlates& settingsPlates();
