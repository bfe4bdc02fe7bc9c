/*
 * Draws shaded balls, neon tubes, bins, sparks and a starry sky onto a canvas supplied by the
 * caller. Most shapes are rasterized to a mask inside a bounding box, then built up in layers of
 * shadow, fill and glow, so the order of calls decides what covers what. The tube and the stars
 * instead write pixel by pixel. The numbered ball is the plain glass ball with text on top, and
 * both take their rim and shine colours from the same helpers.
 */
#include "SceneArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtRandom.h"
#include "ArtText.h"
#include "IconArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

const Rgb White = rgb(255, 255, 255);

// Gives a square with an odd side around the centre. Reach 10.4 at (50, 40) makes r = 11 + 2 = 13,
// so the box starts at (37, 27) and is 27 wide. The two spare pixels cover soft edges and the
// fraction lost when the centre is cut to whole pixels.
Bounds boxAround(Point centre, float reach) {
    const int r = static_cast<int>(std::ceil(reach)) + 2;
    return Bounds{static_cast<int>(centre.x) - r, static_cast<int>(centre.y) - r, 2 * r + 1, 2 * r + 1};
}

Rgb ballRim(bool minus) { return minus ? rgb(6, 18, 56) : rgb(60, 14, 4); }

Rgb ballShine(bool minus) { return minus ? palette::CoolCore : palette::WarmCore; }

}  // namespace

// Paints from back to front: shadow, full disc in the rim colour, then a disc of 0.9 radius that
// leaves the rim showing as a ring, and the highlight last. The radius must be above zero, since
// the shading divides by it.
void paintBallGlass(Canvas& canvas, Point centre, float radius, bool minus) {
    const Rgb shine = ballShine(minus);
    const Rgb body = minus ? palette::Cool : palette::Warm;
    const Rgb deep = minus ? palette::CoolDeep : palette::WarmDeep;
    const Rgb rim = ballRim(minus);
    const Bounds around = boxAround(centre, radius * 1.3f);
    const Mask ball = rasterize(circle(centre, radius), around);
    // The + 1 keeps these whole-number amounts from vanishing on small balls: at radius 5 the
    // products 0.6, 0.75 and 0.5 all cut to 0 and become 1.
    dropShadow(canvas, ball, static_cast<int>(radius * 0.12f) + 1, static_cast<int>(radius * 0.15f) + 1,
               static_cast<int>(radius * 0.1f) + 1, 0.6f);
    fill(canvas, ball, solid(rim));
    const Mask inner = rasterize(circle(centre, radius * 0.9f), around);
    const Point lit{centre.x - radius * 0.35f, centre.y - radius * 0.4f};
    fill(canvas, inner, [&](float x, float y) {
        // Distance from the lit point, in units of 1.7 radii. The ball's centre lies about 0.53
        // radii away, giving 0.31, so it shows almost pure body colour; nearer points lean to the
        // shine and farther ones to the deep tone.
        const float d = std::sqrt((x - lit.x) * (x - lit.x) + (y - lit.y) * (y - lit.y)) / (radius * 1.7f);
        return d < 0.3f ? mix(shine, body, d / 0.3f) : mix(body, deep, std::min((d - 0.3f) / 0.7f, 1.0f));
    });
    // The glass catches the light at the top left.
    const Mask shineSpot = rasterize(circle(Point{lit.x, lit.y}, radius * 0.18f), around);
    // At radius 16 the product is 0.96, which cuts to 0; the lower limit keeps a blur of 1.
    fill(canvas, blurred(shineSpot, std::max(1, static_cast<int>(radius * 0.06f))), solid(White), 0.7f);
}

void paintLargeBall(Canvas& canvas, Point centre, float radius, bool minus, int value) {
    paintBallGlass(canvas, centre, radius, minus);
    const Rgb shine = ballShine(minus);
    const Rgb rim = ballRim(minus);
    const std::string sign = minus ? "\xE2\x88\x92" : "+";
    // The sign comes from the minus flag, not from the value, so a negative value also shows the
    // sign alone.
    const std::string text = value > 0 ? sign + std::to_string(value) : sign;
    // A lone sign gets larger type than a sign with digits: at radius 30 the sizes are 45 and 28.
    // Below 8 the size is held at 8.
    const TextStyle style{Face::SansBold, std::max(8, static_cast<int>(radius * (value > 0 ? 0.95f : 1.5f)))};
    // Lifts the text by half its ascent plus an eighth of its height. With centre y 50, ascent 24
    // and height 32, the top is 50 - 12 - 4 = 34.
    const int top = static_cast<int>(centre.y) - textAscent(style) / 2 - textHeight(style) / 8;
    const Mask glyphs = centredTextMask(style, text, static_cast<int>(centre.x), top);
    // The bright copy must come before the dark glyphs, so that only its one-pixel offset stays
    // visible as an edge.
    fill(canvas, shifted(glyphs, 1, 1), solid(shine), 0.5f);
    fill(canvas, glyphs, solid(rim));
}

void paintNeonTube(Canvas& canvas, const Sdf& path, float radius, Bounds area) {
    const float glowReach = radius * 2.2f;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            // Sampled at the pixel's middle; the absolute value lights both sides of the path
            // alike.
            const float d = std::fabs(path(x + 0.5f, y + 0.5f));
            if (d > radius + glowReach) continue;
            if (d > radius) {
                // Squaring the fade makes the glow drop quickly. With radius 5 the glow reaches 11
                // further, so at distance 10.5 the fade is 0.5 and the strength 0.55 * 0.25 =
                // 0.14.
                const float fade = 1.0f - (d - radius) / glowReach;
                canvas.addLight(x, y, palette::NeonDeep, 0.55f * fade * fade);
                continue;
            }
            const float t = d / radius;
            // The bands meet without a step: pure core up to 0.2, the neon colour at 0.55 and the
            // deep tone at the edge.
            const Rgb colour = t < 0.2f    ? palette::NeonCore
                               : t < 0.55f ? mix(palette::NeonCore, palette::Neon, (t - 0.2f) / 0.35f)
                                           : mix(palette::Neon, palette::NeonDeep, (t - 0.55f) / 0.45f);
            // Softens the last half pixel: coverage is full up to radius - 0.5 and falls to one
            // half at the radius, where the glow branch takes over.
            canvas.blend(x, y, colour, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
    }
}

void paintLargeBin(Canvas& canvas, Bounds area, bool minus) {
    const Rgb core = minus ? palette::CoolCore : palette::WarmCore;
    const Rgb light = minus ? palette::Cool : palette::Warm;
    const Rgb deep = minus ? palette::CoolDeep : palette::WarmDeep;
    const Rgb dark = minus ? palette::CoolDark : palette::WarmDark;
    // A chute with a round bottom and an open, square-cut top.
    const float corner = area.w * 0.22f;
    // The box starts one corner radius above the area, so its rounded top lies outside. For y 40
    // and width 100 the corner is 22 and the curve runs from 18 to 40, just where the cut below
    // falls.
    const Sdf rounded = roundedBox(area.x, area.y - corner, area.x + area.w, area.y + area.h, corner);
    // The cutting box is a pixel larger at the sides and bottom, so it trims only the top.
    const Sdf shape =
        intersect(rounded, roundedBox(area.x - 1.0f, area.y, area.x + area.w + 1.0f, area.y + area.h + 1.0f, 0.0f));
    const Bounds around{area.x - 12, area.y - 12, area.w + 24, area.h + 24};
    const Mask opening = rasterize(shape, around);
    fill(canvas, opening, verticalGradient(area.y, dark, area.y + area.h, deep));
    const Point source{area.x + area.w * 0.5f, area.y + area.h * 0.82f};
    const Mask lamp = rasterize(circle(source, area.w * 0.16f), around);
    paintInside(canvas, opening, [&](Canvas& inside) {
        // The wide, coloured glow goes first and the tight core over it; a width of 100 gives 20
        // and 7, and the lower limits hold for narrow bins.
        glow(inside, lamp, light, std::max(2, area.w / 5), 1.6f);
        glow(inside, lamp, core, std::max(1, area.w / 14), 0.9f);
    });
    const Mask rim = rasterize(outline(shape, 1.5f), around);
    fill(canvas, rim, solid(palette::SteelLight));
    bevel(canvas, rim, 2, 0.8f);
    const float signSize = area.w * 0.45f;
    const Point signAt{source.x, area.y + area.h * 0.58f};
    const Mask sign = rasterize(minus ? icon::minusSign(signAt, signSize) : icon::plusSign(signAt, signSize), around);
    glow(canvas, sign, light, 3, 1.0f);
    fill(canvas, sign, solid(core));
}

void paintSpark(Canvas& canvas, Point centre, float size, Rgb colour) {
    const Bounds around = boxAround(centre, size);
    // Two thin diamonds crossed at the centre: size 50 gives arms 50 long and 7 to each side at
    // their thickest.
    const Sdf rays = unite(polygon({{centre.x - size, centre.y},
                                    {centre.x, centre.y - size * 0.14f},
                                    {centre.x + size, centre.y},
                                    {centre.x, centre.y + size * 0.14f}}),
                           polygon({{centre.x, centre.y - size},
                                    {centre.x + size * 0.14f, centre.y},
                                    {centre.x, centre.y + size},
                                    {centre.x - size * 0.14f, centre.y}}));
    const Mask spark = rasterize(rays, around);
    // The glow goes under the body, which then stays nearly white.
    glow(canvas, spark, colour, std::max(1, static_cast<int>(size * 0.2f)), 1.2f);
    fill(canvas, spark, solid(mix(colour, White, 0.7f)));
}

// The seed fixes the sky, and so does the order of the draws: one more random call inside the loop
// would move the stars that follow.
void paintStarfield(Canvas& canvas, std::uint64_t seed) {
    Random random(seed);
    fillRect(canvas, Bounds{0, 0, canvas.width(), canvas.height()},
             verticalGradient(0.0f, palette::Void, static_cast<float>(canvas.height()), palette::Night));
    // One star for each 700 pixels: 640 by 480 gives 438, and a canvas under 700 pixels gets none.
    const int stars = canvas.width() * canvas.height() / 700;
    for (int i = 0; i < stars; ++i) {
        const int x = random.below(0, canvas.width());
        const int y = random.below(0, canvas.height());
        const float brightness = random.between(0.15f, 0.7f);
        canvas.addLight(x, y, mix(palette::InkDim, palette::Ink, random.unit()), brightness);
    }
}

}  // namespace art
