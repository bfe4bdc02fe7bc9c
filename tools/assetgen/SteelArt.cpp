/*
 * Paints brushed steel through a mask, and small screw heads to sit on it. The steel is a diagonal
 * shade plus random grain per row and per pixel, blended by the mask's coverage and finished with
 * a bevel. The same mask, seed and canvas size give the same random draws, so their order matters.
 */
#include "SteelArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtRandom.h"

#include <algorithm>
#include <vector>

namespace art {

namespace {

constexpr float RowGrain = 5.0f;    // brightness spread between brushed rows
constexpr float PixelGrain = 2.5f;  // and between neighbouring pixels
constexpr int BevelReach = 3;
constexpr float BevelDepth = 0.55f;
constexpr float ScrewRadius = 3.2f;

// Light falls from the top left: the steel is brighter there.
Rgb steelShade(float x, float y, float width, float height) {
    // The weight is 1 in the top left corner and 0 in the bottom right; at the canvas centre it is
    // 0.5, which mixes in 0.35 of the lighter steel.
    const float towardsLight = 1.0f - std::clamp((x / width + y / height) * 0.5f, 0.0f, 1.0f);
    return mix(palette::SteelDark, palette::Steel, towardsLight * 0.7f);
}

}  // namespace

void paintSteel(Canvas& canvas, const Mask& mask, std::uint64_t seed) {
    Random random(seed);
    const Bounds area = mask.bounds();
    // An empty mask may report a negative height, which would turn into a huge size without the
    // max.
    std::vector<float> rowGrain(static_cast<std::size_t>(std::max(area.h, 0)));
    for (float& grain : rowGrain) grain = random.between(-RowGrain, RowGrain);
    const float width = static_cast<float>(canvas.width());
    const float height = static_cast<float>(canvas.height());
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            // The pixel's grain is drawn before the coverage test, so uncovered pixels use up a
            // number too and the grain at a position depends on the bounds, not on the mask's
            // outline.
            const float grain =
                rowGrain[static_cast<std::size_t>(y - area.y)] + random.between(-PixelGrain, PixelGrain);
            const float coverage = mask.at(x, y);
            if (coverage <= 0.0f) continue;
            const Rgb base = steelShade(x + 0.5f, y + 0.5f, width, height);
            canvas.blend(x, y, clamped(added(base, Rgb{grain, grain, grain * 1.2f})), coverage);
        }
    }
    bevel(canvas, mask, BevelReach, BevelDepth);
}

void paintScrew(Canvas& canvas, Point centre) {
    // Six pixels either way of the centre leave room for the head's radius of 3.2.
    const Bounds around{static_cast<int>(centre.x) - 6, static_cast<int>(centre.y) - 6, 13, 13};
    const Mask head = rasterize(circle(centre, ScrewRadius), around);
    dropShadow(canvas, head, 1, 1, 1, 0.6f);
    fill(canvas, head,
         radialGradient(Point{centre.x - 1.0f, centre.y - 1.0f}, ScrewRadius * 1.6f, palette::SteelShine,
                        palette::SteelDark));
    const Mask slot = rasterize(
        segment(Point{centre.x - 2.0f, centre.y + 1.2f}, Point{centre.x + 2.0f, centre.y - 1.2f}, 0.5f), around);
    fill(canvas, slot, solid(palette::SteelShadow), 0.9f);
}

}  // namespace art
