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

int desktopShare(int length) { return length * DesktopShareNumerator / DesktopShareDenominator; }

long long area(FrameSize size) { return static_cast<long long>(size.width) * size.height; }

}  // namespace

int shownWidth(const FramePlacement& placement) {
    return placement.fittedWidth > 0 ? placement.fittedWidth : ScreenWidth * placement.scale;
}

int shownHeight(const FramePlacement& placement) {
    return placement.fittedHeight > 0 ? placement.fittedHeight : ScreenHeight * placement.scale;
}

bool isWholeFactor(const FramePlacement& placement) {
    return shownWidth(placement) == ScreenWidth * placement.scale &&
           shownHeight(placement) == ScreenHeight * placement.scale;
}

int fittingScale(int desktopWidth, int desktopHeight) {
    return std::clamp(largestFactor(desktopShare(desktopWidth), desktopShare(desktopHeight)), SmallestScale,
                      LargestScale);
}

// The height filled and the width in proportion, or the width filled and the
// height in proportion, whichever is larger and fits. The other axis rounded
// down keeps the size its own fit: filling the same axis again gives it back.
FrameSize largestFrameSize(int width, int height) {
    if (width < ScreenWidth || height < ScreenHeight) return FrameSize{ScreenWidth, ScreenHeight};
    const FrameSize byHeight{static_cast<int>(static_cast<long long>(height) * ScreenWidth / ScreenHeight), height};
    const FrameSize byWidth{width, static_cast<int>(static_cast<long long>(width) * ScreenHeight / ScreenWidth)};
    const bool heightFits = byHeight.width <= width;
    const bool widthFits = byWidth.height <= height;
    if (heightFits && (!widthFits || area(byHeight) >= area(byWidth))) return byHeight;
    return byWidth;
}

FrameSize fittingWindowSize(int desktopWidth, int desktopHeight) {
    return largestFrameSize(desktopShare(desktopWidth), desktopShare(desktopHeight));
}

FramePlacement placeFrame(int windowWidth, int windowHeight) {
    FramePlacement placement;
    placement.scale = std::max(SmallestScale, largestFactor(windowWidth, windowHeight));
    placement.offsetX = centred(windowWidth, ScreenWidth * placement.scale);
    placement.offsetY = centred(windowHeight, ScreenHeight * placement.scale);
    return placement;
}

FramePlacement fitFrame(int windowWidth, int windowHeight) {
    const FrameSize size = largestFrameSize(windowWidth, windowHeight);
    FramePlacement placement;
    placement.scale = std::max(SmallestScale, largestFactor(size.width, size.height));
    if (size.width != ScreenWidth * placement.scale || size.height != ScreenHeight * placement.scale) {
        placement.fittedWidth = size.width;
        placement.fittedHeight = size.height;
    }
    placement.offsetX = centred(windowWidth, size.width);
    placement.offsetY = centred(windowHeight, size.height);
    return placement;
}

int factorInTenths(const FramePlacement& placement) { return shownHeight(placement) * TenthsPerWhole / ScreenHeight; }

std::string factorWords(int tenths) {
    const std::string whole = std::to_string(tenths / TenthsPerWhole);
    if (tenths % TenthsPerWhole == 0) return whole + "x";
    return whole + "." + std::to_string(tenths % TenthsPerWhole) + "x";
}
