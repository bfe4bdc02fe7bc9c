/*
 * Paints masks onto a canvas: forEachPixel walks the part of an area that lies on the canvas, and
 * each operation turns the mask's coverage there into a blend, added light or darkening. Glow and
 * shadow walk the bounds of the blurred mask, while the bevel stays within the original one.
 * paintInside and paintFaded let a step work on a copy and then blend the copy's colours back.
 */
#include "ArtPaint.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float PixelCentre = 0.5f;
const Rgb White = rgb(255, 255, 255);
const Rgb Black = rgb(0, 0, 0);
// Unit light direction in the picture plane, pointing to the top left.
constexpr float LightX = -0.70710678f;
constexpr float LightY = -0.70710678f;

float progress(float value, float from, float to) {
    // Equal ends would divide by zero, so they make a hard step instead. The ends may also run
    // backwards: 30 between 50 and 10 gives -20 / -40 = 0.5.
    if (to == from) return value < from ? 0.0f : 1.0f;
    return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

template <typename Visit>
void forEachPixel(const Canvas& canvas, const Bounds& area, Visit visit) {
    // An area wholly off the canvas leaves an empty range, so visit is not called and gets only
    // valid coordinates.
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.w, canvas.width());
    const int bottom = std::min(area.y + area.h, canvas.height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) visit(x, y);
    }
}

}  // namespace

Paint solid(Rgb colour) {
    // Captured by value here and in the gradients, because the Paint outlives the call that made
    // it.
    return [=](float, float) { return colour; };
}

Paint verticalGradient(float y0, Rgb c0, float y1, Rgb c1) {
    return [=](float, float y) { return mix(c0, c1, progress(y, y0, y1)); };
}

Paint horizontalGradient(float x0, Rgb c0, float x1, Rgb c1) {
    return [=](float x, float) { return mix(c0, c1, progress(x, x0, x1)); };
}

Paint radialGradient(Point centre, float radius, Rgb c0, Rgb c1) {
    return [=](float x, float y) {
        const float distance = std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y));
        return mix(c0, c1, progress(distance, 0.0f, radius));
    };
}

void fill(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity) {
    forEachPixel(canvas, mask.bounds(), [&](int x, int y) {
        const float coverage = mask.at(x, y) * opacity;
        if (coverage > 0.0f) canvas.blend(x, y, paint(x + PixelCentre, y + PixelCentre), coverage);
    });
}

void glow(Canvas& canvas, const Mask& mask, Rgb colour, int radius, float strength) {
    const Mask soft = blurred(mask, radius);
    forEachPixel(canvas, soft.bounds(), [&](int x, int y) { canvas.addLight(x, y, colour, soft.at(x, y) * strength); });
}

void dropShadow(Canvas& canvas, const Mask& mask, int dx, int dy, int radius, float opacity) {
    const Mask soft = blurred(shifted(mask, dx, dy), radius);
    forEachPixel(canvas, soft.bounds(), [&](int x, int y) {
        const float amount = soft.at(x, y) * opacity;
        // A strength that takes amount above 1 makes the factor negative; darken clamps it to 0,
        // which is black.
        if (amount > 0.0f) canvas.darken(x, y, 1.0f - amount);
    });
}

void bevel(Canvas& canvas, const Mask& mask, int radius, float depth) {
    // Halving a radius of 1 would give 0, so the blur is kept at 1 or more.
    const Mask height = blurred(mask, std::max(radius / 2, 1));
    forEachPixel(canvas, mask.bounds(), [&](int x, int y) {
        const float coverage = mask.at(x, y);
        if (coverage <= 0.0f) return;
        // The height falls away from the shape; its slope towards the light
        // says how much a face of the edge turns to it.
        const float slopeX = height.at(x + 1, y) - height.at(x - 1, y);
        const float slopeY = height.at(x, y + 1) - height.at(x, y - 1);
        // On a left edge the height rises to the right: slopeX 0.2, slopeY 0, depth 1 and radius 4
        // give 0.2 * 0.707 * 4, about 0.57, so white is blended in. A right edge gives -0.57 and
        // black. A wider blur flattens the slope, and the factor radius makes up for that.
        const float facing = -(slopeX * LightX + slopeY * LightY) * depth * static_cast<float>(radius);
        const float amount = std::clamp(std::fabs(facing), 0.0f, 1.0f) * coverage;
        canvas.blend(x, y, facing > 0.0f ? White : Black, amount);
    });
}

void fillRect(Canvas& canvas, Bounds area, const Paint& paint) {
    forEachPixel(canvas, area, [&](int x, int y) { canvas.set(x, y, paint(x + PixelCentre, y + PixelCentre)); });
}

void paintInside(Canvas& canvas, const Mask& clip, const std::function<void(Canvas&)>& paintStep) {
    // The copy starts from the present picture, so the step's blends, light and shadows act on
    // what is really there, and pixels it leaves alone blend back to their own colour.
    Canvas painted = canvas;
    paintStep(painted);
    // Only colours return from the copy. Coverage grows by the clip's value, even where the step
    // painted nothing.
    forEachPixel(canvas, clip.bounds(), [&](int x, int y) { canvas.blend(x, y, painted.colour(x, y), clip.at(x, y)); });
}

void paintFaded(Canvas& canvas, float opacity, const std::function<void(Canvas&)>& paintStep) {
    Canvas painted = canvas;
    paintStep(painted);
    // Walks the whole canvas, so any opacity above 0 raises the coverage of each pixel that is not
    // yet full.
    forEachPixel(canvas, Bounds{0, 0, canvas.width(), canvas.height()},
                 [&](int x, int y) { canvas.blend(x, y, painted.colour(x, y), opacity); });
}

}  // namespace art
