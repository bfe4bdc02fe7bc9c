/*
 * Blends strokes into a 16-bit surface one pixel at a time. The constructor settles whether the
 * target can be painted and holds any lock until the destructor. The shapes work out coordinates
 * only and pass them to pixel or darkPixel, which clip and do nothing without a target, so shapes
 * may run over the edges. Word tags put a painted box and overlay text together, ending the
 * painter before the text is drawn.
 */
#include "overlay/MarkPainter.h"

#include "board/Geometry.h"
#include "gfx/Rgb565.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A pixel whose every component is below this (of 31 and 63) counts as dark.
constexpr int DarkRed = 6;
constexpr int DarkGreen = 12;
constexpr int DarkBlue = 8;
constexpr int TagPaddingX = 3;
constexpr int TagPaddingY = 1;
// Partial on the scale of 0 to 63, so some of the shaded box shows through the border.
constexpr int TagBorderLevel = 40;

// All three components must be under their limits: (5, 11, 7) is dark, while a red of 6 alone
// makes a pixel not dark.
bool isDark(std::uint16_t pixel) {
    return rgb565::red(pixel) < DarkRed && rgb565::green(pixel) < DarkGreen && rgb565::blue(pixel) < DarkBlue;
}

}  // namespace

// target_ is set last, so a null, wrongly formatted or unlockable surface leaves it null and every
// stroke does nothing.
MarkPainter::MarkPainter(SDL_Surface* target) {
    if (target == nullptr || !rgb565::isRgb565(target)) return;
    if (SDL_MUSTLOCK(target) != 0) {
        if (SDL_LockSurface(target) != 0) return;
        locked_ = true;
    }
    target_ = target;
}

MarkPainter::~MarkPainter() {
    // locked_ is set only on the path that goes on to set target_, so the pointer is valid here.
    if (locked_) SDL_UnlockSurface(target_);
}

// The clip's right and bottom edges are exclusive. This reads target_ unchecked, so callers test
// it for null first.
bool MarkPainter::inside(int x, int y) const {
    const SDL_Rect& clip = target_->clip_rect;
    return x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h;
}

void MarkPainter::pixel(int x, int y, std::uint16_t colour, int level) {
    if (target_ == nullptr || !inside(x, y)) return;
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 16-bit
    // pixels.
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(target_->pixels) + y * target_->pitch);
    row[x] = mixedColour(row[x], colour, level);
}

void MarkPainter::darkPixel(int x, int y, std::uint16_t colour, int level) {
    if (target_ == nullptr || !inside(x, y)) return;
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(target_->pixels) + y * target_->pitch);
    // Judged on the pixel as it is now, so an earlier stroke that lightened it past the limits
    // keeps this one off.
    if (isDark(row[x])) row[x] = mixedColour(row[x], colour, level);
}

void MarkPainter::fill(Rect box, std::uint16_t colour, int level) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) pixel(x, y, colour, level);
    }
}

// The horizontal runs own the corners and the vertical ones start a pixel further in, because a
// pixel blended twice would come out stronger. In a 10 by 6 box at (0, 0), ring 1 paints rows 1
// and 4 for x 1 to 8, then columns 1 and 8 for y 2 to 3.
void MarkPainter::outline(Rect box, std::uint16_t colour, int level, int thickness) {
    const int right = box.x + box.w - 1;
    const int bottom = box.y + box.h - 1;
    for (int ring = 0; ring < thickness; ++ring) {
        for (int x = box.x + ring; x <= right - ring; ++x) {
            pixel(x, box.y + ring, colour, level);
            pixel(x, bottom - ring, colour, level);
        }
        for (int y = box.y + ring + 1; y < bottom - ring; ++y) {
            pixel(box.x + ring, y, colour, level);
            pixel(right - ring, y, colour, level);
        }
    }
}

// Corners go to the horizontal runs here too, so the vertical ones leave out the top and bottom
// rows.
void MarkPainter::outlineOnDark(Rect box, std::uint16_t colour, int level) {
    const int right = box.x + box.w - 1;
    const int bottom = box.y + box.h - 1;
    for (int x = box.x; x <= right; ++x) {
        darkPixel(x, box.y, colour, level);
        darkPixel(x, bottom, colour, level);
    }
    for (int y = box.y + 1; y < bottom; ++y) {
        darkPixel(box.x, y, colour, level);
        darkPixel(right, y, colour, level);
    }
}

void MarkPainter::dashedOutline(Rect box, std::uint16_t colour, int level, int dash) {
    const int right = box.x + box.w - 1;
    const int bottom = box.y + box.h - 1;
    // With a dash of 3, steps 0 to 2 are painted, 3 to 5 skipped and 6 to 8 painted. The dash must
    // not be zero, as it divides.
    const auto lit = [dash](int step) { return (step / dash) % 2 == 0; };
    for (int x = box.x; x <= right; ++x) {
        if (!lit(x - box.x)) continue;
        pixel(x, box.y, colour, level);
        pixel(x, bottom, colour, level);
    }
    for (int y = box.y; y <= bottom; ++y) {
        if (!lit(y - box.y)) continue;
        pixel(box.x, y, colour, level);
        pixel(right, y, colour, level);
    }
}

// A half width of 4 and a height of 5 give reaches of 4, 3, 2, 1 and 0. The divisor is kept at 1
// or more so that a height of 1 doesn't divide by zero.
void MarkPainter::chevronDown(int centreX, int top, int halfWidth, int height, std::uint16_t colour, int level) {
    for (int row = 0; row < height; ++row) {
        // The two arms close in on the point as the rows go down.
        const int reach = halfWidth - (halfWidth * row) / std::max(1, height - 1);
        for (int thick = 0; thick < 2; ++thick) {
            // The second pixel of each arm lies inward, so the arms cross at the point and make it
            // three pixels wide.
            pixel(centreX - reach + thick, top + row, colour, level);
            pixel(centreX + reach - thick, top + row, colour, level);
        }
    }
}

void MarkPainter::cross(Rect square, std::uint16_t colour, int level) {
    // The shorter side sets the size, measured from the top-left corner, so an oblong box still
    // gets diagonal strokes.
    const int size = std::min<int>(square.w, square.h);
    for (int i = 0; i < size; ++i) {
        for (int thick = 0; thick < 2; ++thick) {
            // Keeps the second pixel inside on the last row: at size 5, row 4 puts both on column
            // 4, mirrored to column 0.
            const int x = std::min(i + thick, size - 1);
            pixel(square.x + x, square.y + i, colour, level);
            pixel(square.x + size - 1 - x, square.y + i, colour, level);
        }
    }
}

Rect wordTagBox(int centreX, int centreY, std::string_view word, FontStyle style) {
    const int width = overlayTextWidth(word, style) + 2 * TagPaddingX;
    const int height = overlayLineHeight(style) + 2 * TagPaddingY;
    // A tag near an edge slides inwards instead of being cut: 40 wide and centred on x 10, it
    // would start at -10 and is moved to 0. The tag must be no larger than the screen, since clamp
    // needs its bounds in order.
    const int left = std::clamp(centreX - width / 2, 0, ScreenWidth - width);
    const int top = std::clamp(centreY - height / 2, 0, ScreenHeight - height);
    return makeRect(left, top, width, height);
}

void paintWordTag(SDL_Surface* target, int centreX, int centreY, std::string_view word, std::uint16_t colour,
                  FontStyle style) {
    const Rect box = wordTagBox(centreX, centreY, word, style);
    {
        MarkPainter painter(target);
        painter.fill(box, overlaycolour::Shade, PanelShadeLevel);
        // Painted after the fill, so the border blends with the shade and isn't dimmed by it.
        painter.outline(box, colour, TagBorderLevel);
    }
    drawOverlayText(target, box.x + TagPaddingX, box.y + TagPaddingY, word, colour, style);
}
