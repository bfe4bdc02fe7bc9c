/*
 * Picks the renderer settings for a window under X11 and puts them into the environment, as a
 * whole set or not at all.
 */
#include "app/DrawingDefaults.h"

#include <cstdlib>
#include <iterator>

namespace {

// SDL's name of its X11 video driver, under both libraries.
constexpr const char* X11Driver = "x11";

}  // namespace

std::vector<DrawingDefault> drawingDefaults(const std::string& videoDriver,
                                            const std::function<const char*(const char*)>& variable) {
    if (videoDriver != X11Driver) return {};
    for (const DrawingDefault& setting : DrawingDefaultsUnderX) {
        // A variable set to an empty string is not null, so it too counts as the player's choice.
        if (variable(setting.name) != nullptr) return {};
    }
    return {std::begin(DrawingDefaultsUnderX), std::end(DrawingDefaultsUnderX)};
}

void applyDrawingDefaults(const std::string& videoDriver) {
    for (const DrawingDefault& setting :
         drawingDefaults(videoDriver, [](const char* name) { return std::getenv(name); }))
        setenv(setting.name, setting.value, 0);
}
