#include "base/Pointer.h"

#include "base/GameTap.h"

#include "board/Geometry.h"

#include <SDL.h>

#include <algorithm>

namespace {
const PointerSource* activeSource = nullptr;
FramePlacement placementOfFrame;

// Window pixel v shows game pixels from v * game / shown on; its centre,
// (2v + 1) / 2, lies in game pixel (2v + 1) * game / (2 * shown), which at
// a whole factor k is v / k.
int toGameAxis(int windowValue, int offset, int shown, int gameSize) {
    const long long inPicture = std::max(0, windowValue - offset);
    const long long game = (2 * inPicture + 1) * gameSize / (2LL * shown);
    return std::clamp(static_cast<int>(game), 0, gameSize - 1);
}

// The window pixel holding the centre of game pixel g: (2g + 1) * shown / (2 * game).
int toWindowAxis(int gameValue, int offset, int shown, int gameSize) {
    const long long inFrame = std::clamp(gameValue, 0, gameSize - 1);
    return offset + static_cast<int>((2 * inFrame + 1) * shown / (2LL * gameSize));
}
}  // namespace

PointerPosition currentPointer() {
    PointerPosition p{0, 0};
    if (activeSource != nullptr) p = activeSource->position();
    else SDL_GetMouseState(&p.x, &p.y);
    const PointerPosition live = toGamePoint(p, placementOfFrame);
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->pointerRead(live) : live;
}

void setPointerSource(const PointerSource* source) { activeSource = source; }

void setPointerPlacement(const FramePlacement& placement) { placementOfFrame = placement; }

const FramePlacement& pointerPlacement() { return placementOfFrame; }

PointerPosition toGamePoint(PointerPosition windowPoint, const FramePlacement& placement) {
    return PointerPosition{toGameAxis(windowPoint.x, placement.offsetX, shownWidth(placement), ScreenWidth),
                           toGameAxis(windowPoint.y, placement.offsetY, shownHeight(placement), ScreenHeight)};
}

PointerPosition toWindowPoint(PointerPosition gamePoint, const FramePlacement& placement) {
    return PointerPosition{toWindowAxis(gamePoint.x, placement.offsetX, shownWidth(placement), ScreenWidth),
                           toWindowAxis(gamePoint.y, placement.offsetY, shownHeight(placement), ScreenHeight)};
}
