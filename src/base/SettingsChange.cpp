/*
 * Keeps one listener and calls it on each change; setting another replaces it.
 */
#include "base/SettingsChange.h"

namespace {
void (*settingsListener)() = nullptr;
}  // namespace

void setSettingsChangeListener(void (*listener)()) { settingsListener = listener; }

void settingsChanged() {
    if (settingsListener != nullptr) settingsListener();
}
