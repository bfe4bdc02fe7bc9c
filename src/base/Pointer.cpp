#include "base/Pointer.h"

#include "base/GameTap.h"

#include "board/Geometry.h"

#include <SDL.h>

#include <algorithm>

namespace {
const PointerSource* activeSource = nullptr;
FramePlacement placementOfFrame;

int toGameAxis(int windowValue, int offset, int scale, int gameSize) {
    return std::clamp((windowValue - offset) / scale, 0, gameSize - 1);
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
    return PointerPosition{toGameAxis(windowPoint.x, placement.offsetX, placement.scale, ScreenWidth),
                           toGameAxis(windowPoint.y, placement.offsetY, placement.scale, ScreenHeight)};
}
