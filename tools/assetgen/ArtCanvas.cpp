/*
 * Changes the pixels of a canvas, whose colours and coverages lie in two parallel arrays under the
 * same index. Changes outside the canvas are ignored, so a shape or a pasted picture may hang over
 * the edge, but the readers colour and coverage make no such check.
 */
#include "ArtCanvas.h"

#include <algorithm>

namespace art {

Canvas::Canvas(int width, int height, Rgb backColour, bool opaque)
    : width_(width),
      height_(height),
      colours_(static_cast<std::size_t>(width) * height, backColour),
      coverages_(static_cast<std::size_t>(width) * height, opaque ? 1.0f : 0.0f) {}

void Canvas::set(int x, int y, Rgb c) {
    if (!contains(x, y)) return;
    colours_[index(x, y)] = c;
    coverages_[index(x, y)] = 1.0f;
}

void Canvas::blend(int x, int y, Rgb c, float opacity) {
    if (!contains(x, y) || opacity <= 0.0f) return;
    const float a = std::min(opacity, 1.0f);
    const int i = index(x, y);
    colours_[i] = mix(colours_[i], c, a);
    // Covers a share of what was still open: 0.5 blended at 0.5 gives 0.75, and the result never
    // passes 1.
    coverages_[i] = coverages_[i] + a * (1.0f - coverages_[i]);
}

void Canvas::addLight(int x, int y, Rgb c, float amount) {
    if (!contains(x, y) || amount <= 0.0f) return;
    const int i = index(x, y);
    // Clamped at once, so light beyond 255 is lost and a later darken starts from 255.
    colours_[i] = clamped(added(colours_[i], scaled(c, amount)));
}

void Canvas::darken(int x, int y, float factor) {
    if (!contains(x, y)) return;
    const int i = index(x, y);
    colours_[i] = scaled(colours_[i], std::clamp(factor, 0.0f, 1.0f));
}

void Canvas::clear(int x, int y) {
    if (!contains(x, y)) return;
    coverages_[index(x, y)] = 0.0f;
}

void Canvas::setCoverage(int x, int y, float coverage) {
    if (!contains(x, y)) return;
    coverages_[index(x, y)] = std::clamp(coverage, 0.0f, 1.0f);
}

void Canvas::paste(const Canvas& other, int x, int y) {
    for (int oy = 0; oy < other.height(); ++oy) {
        for (int ox = 0; ox < other.width(); ++ox) {
            blend(x + ox, y + oy, other.colour(ox, oy), other.coverage(ox, oy));
        }
    }
}

}  // namespace art
