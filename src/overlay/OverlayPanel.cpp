#include "overlay/OverlayPanel.h"

#include "gfx/Pixels.h"
#include "gfx/Rgb565.h"
#include "overlay/OverlayColours.h"

#include <algorithm>
#include <cstdint>

namespace {

// How far the board under a panel goes towards the shade: enough for text
// to read, little enough that the board still shows through.
constexpr int ShadeLevel = 52;
constexpr int FrameWidth = 2;

// (x, y) inside the target's clip rectangle.
bool insideClip(const SDL_Surface* target, int x, int y) {
    const SDL_Rect& clip = target->clip_rect;
    return x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h;
}

void shadePixel(SDL_Surface* target, int x, int y) {
    const auto under = static_cast<std::uint16_t>(getPixel(target, x, y));
    putPixel(target, x, y, mixedColour(under, overlaycolour::Shade, ShadeLevel));
}

// 0 on the outer ring of the area, 1 on the next, and so on.
int ringOf(const Rect& area, int x, int y) {
    return std::min({x - area.x, y - area.y, area.x + area.w - 1 - x, area.y + area.h - 1 - y});
}

void paintPixel(SDL_Surface* target, const Rect& area, int x, int y) {
    const int ring = ringOf(area, x, y);
    if (ring >= FrameWidth) {
        shadePixel(target, x, y);
    } else {
        putPixel(target, x, y, ring == 0 ? overlaycolour::Frame : overlaycolour::FrameDeep);
    }
}

}  // namespace

void drawOverlayPanel(SDL_Surface* presented, Rect area) {
    if (presented == nullptr || !rgb565::isRgb565(presented)) return;
    const bool lock = SDL_MUSTLOCK(presented) != 0;
    if (lock && SDL_LockSurface(presented) != 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (insideClip(presented, x, y)) paintPixel(presented, area, x, y);
        }
    }
    if (lock) SDL_UnlockSurface(presented);
}
