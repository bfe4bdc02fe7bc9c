/*
 * Sorts video drivers by exact, case-sensitive name and SDL libraries by version number.
 */
#include "app/VideoDriver.h"

#include <cstring>

namespace {

constexpr const char* DriversShowingNothing[] = {"aalib", "caca", "dummy", "offscreen", "evdev"};

// sdl12-compat's first version: 1.2.50.
constexpr int FirstCompatMajor = 1;
constexpr int FirstCompatMinor = 2;
constexpr int FirstCompatPatch = 50;

}  // namespace

bool showsNothing(const char* driverName) {
    for (const char* nothing : DriversShowingNothing) {
        if (std::strcmp(driverName, nothing) == 0) return true;
    }
    return false;
}

// The macro packs a version as major * 1000 + minor * 100 + patch: 1.2.15 gives 1215, below 1250,
// so true.
bool fallsBackToTextMode(const SDL_version& linked) {
    return SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) <
           SDL_VERSIONNUM(FirstCompatMajor, FirstCompatMinor, FirstCompatPatch);
}
