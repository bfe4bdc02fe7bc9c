#pragma once
// `vorn --replay FILE`: a recorded game shown in the window, frame for frame
// and with its sounds, while the player's own files stay as they are.
#include "platform/LaunchOptions.h"
#include "platform/ViewerWords.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

#include <SDL.h>

#include <memory>
#include <string>

// The exit code: 0 when the replay ran to its end as recorded or was ended
// early, 1 when it departed from the recording, 2 for a file that cannot be
// played (refused before the window opens).
int watchReplay(const LaunchOptions& options, const char* argv0);

// A recorded game being watched, one look at a time: watchReplay() looks
// again whenever input arrives or the next pass is due; a platform whose own
// loop calls the program (the browser's) looks once a call.
class ReplayViewing {
public:
    // Loads the file and opens the window on it; false, with problem saying
    // "cannot play FILE: why", for a file that cannot be played.
    bool start(const LaunchOptions& options, const char* argv0, std::string& problem);
    // Takes the viewer's events and plays the passes that are due; false
    // once the viewer has been closed.
    bool look();
    // Milliseconds until the next look has something to do.
    Uint32 untilNextLook() const;
    // Ends the viewing: the exit code of watchReplay().
    int finish();

    struct Controls {
        bool paused = false;
        int speed = 1;
        bool ended = false;
    };

private:
    Replay replay_;
    std::unique_ptr<ReplayPlayer> player_;
    Controls controls_;
    // The time watched so far, in recorded milliseconds since the first pass.
    double position_ = 0;
    Uint32 lastReal_ = 0;
    int exitCode_ = 0;
    bool reported_ = false;
};
