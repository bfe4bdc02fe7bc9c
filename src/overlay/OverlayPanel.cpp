#include "overlay/OverlayPanel.h"

#include "gfx/Rgb565.h"
#include "overlay/OverlayColours.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int PixelValues = 1 << 16;

// Every 16-bit value shaded, once: a panel shades a good part of the screen
// every frame it is shown.
std::vector<std::uint16_t> shadeTable() {
    std::vector<std::uint16_t> table(PixelValues);
    for (int value = 0; value < PixelValues; ++value) {
        const auto pixel = static_cast<std::uint16_t>(value);
        table[static_cast<std::size_t>(value)] = mixedColour(pixel, overlaycolour::Shade, PanelShadeLevel);
    }
    return table;
}

const std::vector<std::uint16_t>& shaded() {
    static const std::vector<std::uint16_t> table = shadeTable();
    return table;
}

std::uint16_t* rowOf(SDL_Surface* surface, int y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
}

// 0 on the outer ring of the area, 1 on the next, and so on.
int ringOf(const Rect& area, int x, int y) {
    return std::min({x - area.x, y - area.y, area.x + area.w - 1 - x, area.y + area.h - 1 - y});
}

std::uint16_t panelPixel(const Rect& area, int x, int y, std::uint16_t under) {
    const int ring = ringOf(area, x, y);
    if (ring >= PanelFrameWidth) return shadedPixel(under);
    return ring == 0 ? overlaycolour::Frame : overlaycolour::FrameDeep;
}

// One row of the panel, from x = from to x = to (excluded): the inside
// shaded by the table, the frame's rings by their colours.
void paintRow(SDL_Surface* target, const Rect& area, int y, int from, int to) {
    std::uint16_t* row = rowOf(target, y);
    const std::vector<std::uint16_t>& table = shaded();
    const bool frameRow = y < area.y + PanelFrameWidth || y >= area.y + area.h - PanelFrameWidth;
    const int insideFrom = frameRow ? to : std::clamp(area.x + PanelFrameWidth, from, to);
    const int insideTo = frameRow ? to : std::clamp(area.x + area.w - PanelFrameWidth, insideFrom, to);
    for (int x = from; x < insideFrom; ++x) row[x] = panelPixel(area, x, y, row[x]);
    for (int x = insideFrom; x < insideTo; ++x) row[x] = table[row[x]];
    for (int x = insideTo; x < to; ++x) row[x] = panelPixel(area, x, y, row[x]);
}

}  // namespace

std::uint16_t shadedPixel(std::uint16_t pixel) { return shaded()[pixel]; }

void drawOverlayPanel(SDL_Surface* presented, Rect area) {
    if (presented == nullptr || !rgb565::isRgb565(presented)) return;
    const SDL_Rect& clip = presented->clip_rect;
    const int left = std::max<int>(area.x, clip.x);
    const int right = std::min<int>(area.x + area.w, clip.x + clip.w);
    const int top = std::max<int>(area.y, clip.y);
    const int bottom = std::min<int>(area.y + area.h, clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    const bool lock = SDL_MUSTLOCK(presented) != 0;
    if (lock && SDL_LockSurface(presented) != 0) return;
    for (int y = top; y < bottom; ++y) paintRow(presented, area, y, left, right);
    if (lock) SDL_UnlockSurface(presented);
}
