#pragma once
// The menu's pictures: the main panel with its five items, the settings and
// credits panels drawn over it, the difficulty faces and the sound switch.
#include "ArtCanvas.h"

namespace art {

constexpr int DifficultyCount = 6;
constexpr int CreditsPanelHeight = 108;

Canvas paintMenuPanel();
Canvas paintSettingsPanel();
Canvas paintCreditsPanel();
// level 0 (calm) .. 5 (furious).
Canvas paintDifficultyFace(int level);
Canvas paintSoundSwitch(bool on);

}  // namespace art
