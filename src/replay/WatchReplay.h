#pragma once
// `vorn --replay FILE`: a recorded game shown in the window, frame for frame
// and with its sounds, while the player's own files stay as they are.
#include "platform/LaunchOptions.h"

#include <string>

// The viewer window's title: "Vorn - replay of NAME", NAME the file's own
// name without its folders, each byte that is not printable written as \xNN.
std::string replayWindowTitle(const std::string& path);

// The exit code: 0 when the replay ran to its end as recorded or was ended
// early, 1 when it departed from the recording, 2 for a file that cannot be
// played (refused before the window opens).
int watchReplay(const LaunchOptions& options, const char* argv0);
