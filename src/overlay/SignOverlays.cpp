/*
 * Adds seven overlays to the given stack, three of them sharing the PictureWords layer and the
 * other four each in a different one. Nothing here checks for earlier additions, so a second call
 * would add them all again.
 */
#include "overlay/SignOverlays.h"

#include "overlay/AwardsPageWords.h"
#include "overlay/CreditsWords.h"
#include "overlay/GameOverWords.h"
#include "overlay/PausedSign.h"
#include "overlay/ReplayLabels.h"
#include "overlay/SettingsPlates.h"
#include "overlay/VolumeLevel.h"

void addSignOverlays(OverlayStack& stack) {
    stack.add(gameOverWords(), OverlayLayer::PictureWords);
    stack.add(settingsPlates(), OverlayLayer::PictureWords);
    stack.add(creditsWords(), OverlayLayer::PictureWords);
    stack.add(awardsPageWords(), OverlayLayer::AwardsPage);
    stack.add(replayLabels(), OverlayLayer::ReplayLabels);
    stack.add(volumeLevel(), OverlayLayer::Volume);
    stack.add(pausedSign(), OverlayLayer::Paused);
}
