#include "gfx/FramePlacement.h"

#include "board/Geometry.h"

#include <algorithm>

namespace {

// A tenth of the desktop on each axis is left to panels, title bar and
// window borders, which grow with the desktop on high-density screens.
constexpr int DesktopShareNumerator = 9;
constexpr int DesktopShareDenominator = 10;

int largestFactor(int width, int height) { return std::min(width / ScreenWidth, height / ScreenHeight); }

int centred(int outer, int inner) { return std::max(0, (outer - inner) / 2); }

}  // namespace

int fittingScale(int desktopWidth, int desktopHeight) {
    const int usableWidth = desktopWidth * DesktopShareNumerator / DesktopShareDenominator;
    const int usableHeight = desktopHeight * DesktopShareNumerator / DesktopShareDenominator;
    return std::clamp(largestFactor(usableWidth, usableHeight), SmallestScale, LargestScale);
}

FramePlacement placeFrame(int windowWidth, int windowHeight) {
    FramePlacement placement;
    placement.scale = std::max(SmallestScale, largestFactor(windowWidth, windowHeight));
    placement.offsetX = centred(windowWidth, ScreenWidth * placement.scale);
    placement.offsetY = centred(windowHeight, ScreenHeight * placement.scale);
    return placement;
}
