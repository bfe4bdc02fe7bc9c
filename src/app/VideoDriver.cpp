/*
 * Matches a driver name exactly, case included, against a fixed list; a name not listed counts as
 * visible.
 */
#include "app/VideoDriver.h"

#include <cstring>

namespace {

constexpr const char* DriversShowingNothing[] = {"aalib", "caca", "dummy", "offscreen", "evdev"};

}  // namespace

bool showsNothing(const char* driverName) {
    for (const char* nothing : DriversShowingNothing) {
        if (std::strcmp(driverName, nothing) == 0) return true;
    }
    return false;
}
