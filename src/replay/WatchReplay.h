#pragma once
// `vorn --replay FILE`: a recorded game shown in the window, frame for frame
// and with its sounds, while the player's own files stay as they are.
#include "platform/LaunchOptions.h"

// The exit code: 0 when the replay ran to its end as recorded or was ended
// early, 1 when it departed from the recording, 2 for a file that cannot be
// played (refused before the window opens).
int watchReplay(const LaunchOptions& options, const char* argv0);
