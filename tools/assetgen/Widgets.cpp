/*
 * Paints the shared panel parts straight onto a caller's canvas. Each painter rasterizes its
 * shapes into masks, then lays down fills, bevels and lines from back to front, so the order of
 * calls within it decides what stays visible. The tint helper instead corrects pixels that are
 * already painted, and so belongs after all painting in its area.
 */
#include "Widgets.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "SteelArt.h"

namespace art {

namespace {

constexpr float BezelWidth = 4.0f;
constexpr float NeonLineHalfWidth = 0.6f;
constexpr float ShadowOpacity = 0.75f;

// The inset moves all four sides inwards but leaves the corner radius alone, so callers pass a
// smaller radius for nested boxes.
Sdf areaBox(Bounds area, float inset, float corner) {
    return roundedBox(area.x + inset, area.y + inset, area.x + area.w - inset, area.y + area.h - inset, corner);
}

// Gives masks some room beyond the area for soft edges: with by = 2, a 100 by 40 area becomes 104
// by 44.
Bounds grownBounds(Bounds area, int by) { return Bounds{area.x - by, area.y - by, area.w + 2 * by, area.h + 2 * by}; }

}  // namespace

void paintPanel(Canvas& canvas, Bounds area) {
    const Bounds around = grownBounds(area, 2);
    const Mask outer = rasterize(areaBox(area, 0.0f, PanelCorner), around);
    const Mask glass = rasterize(areaBox(area, BezelWidth, PanelCorner - BezelWidth * 0.5f), around);
    // Only the ring between outer and glass becomes steel. The number depends on position and
    // width alone, so repainting the same panel passes the same value.
    paintSteel(canvas, cutOut(outer, glass), static_cast<std::uint64_t>(area.x * 7919 + area.y * 104729 + area.w));
    fill(canvas, glass, verticalGradient(area.y, palette::Dusk, area.y + area.h, palette::Void));
    // The negative strength sinks the glass, where paintButton's positive one raises the face. The
    // neon line follows so that the bevel does not shade it.
    bevel(canvas, glass, 3, -0.7f);
    const Mask line =
        rasterize(outline(areaBox(area, BezelWidth + 2.0f, PanelCorner - BezelWidth), NeonLineHalfWidth), around);
    fill(canvas, line, solid(palette::NeonDeep), 0.9f);
}

void paintButton(Canvas& canvas, Bounds area, Rgb accent) {
    const Bounds around = grownBounds(area, 2);
    const Mask face = rasterize(areaBox(area, 0.5f, ButtonCorner), around);
    const Rgb top = mix(palette::Steel, accent, 0.35f);
    const Rgb bottom = mix(palette::SteelDark, accent, 0.2f);
    fill(canvas, face, verticalGradient(area.y, top, area.y + area.h, bottom));
    bevel(canvas, face, 4, 0.8f);
    // Centred half a pixel inside the area with a half width of 0.5, the rim covers just the
    // outermost pixel.
    const Mask rim = rasterize(outline(areaBox(area, 0.5f, ButtonCorner), 0.5f), around);
    fill(canvas, rim, solid(palette::SteelShadow), 0.9f);
}

// Uses the same box and rim as paintButton, so both states of an item fill the same outline.
void paintDisabledButton(Canvas& canvas, Bounds area) {
    const Bounds around = grownBounds(area, 2);
    const Mask face = rasterize(areaBox(area, 0.5f, ButtonCorner), around);
    fill(canvas, face, verticalGradient(area.y, palette::SteelShadow, area.y + area.h, palette::Night));
    bevel(canvas, face, 3, -0.5f);
    const Mask rim = rasterize(outline(areaBox(area, 0.5f, ButtonCorner), 0.5f), around);
    fill(canvas, rim, solid(palette::Void), 0.9f);
}

void paintLabel(Canvas& canvas, const Mask& text, Rgb colour) {
    fill(canvas, shifted(text, 1, 1), solid(palette::Void), ShadowOpacity);
    fill(canvas, text, solid(colour));
}

void paintNeon(Canvas& canvas, const Mask& shape, Rgb colour) {
    glow(canvas, shape, colour, 3, 0.9f);
    fill(canvas, shape, solid(mix(colour, rgb(255, 255, 255), 0.55f)));
}

void paintIcon(Canvas& canvas, const Mask& shape, Rgb colour) {
    dropShadow(canvas, shape, 1, 2, 1, 0.6f);
    fill(canvas, shape, solid(colour));
    bevel(canvas, shape, 2, 0.5f);
}

// Pixels off the canvas or less than half covered are skipped. With a red shift of +20, red 240
// reads back as 247 and would wrap, so it is lowered to 231, which reads back as 231 and shifts to
// 251.
void steadyAreaUnderTint(Canvas& canvas, Bounds area, Tint tint) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!canvas.contains(x, y) || canvas.coverage(x, y) < 0.5f) continue;
            canvas.set(x, y, widened(steadyUnderTint(rounded(canvas.colour(x, y)), tint)));
        }
    }
}

Bounds itemSquare(int panelX, int panelY, int left, int top, int size) {
    return Bounds{panelX + left, panelY + top, size, size};
}

}  // namespace art
