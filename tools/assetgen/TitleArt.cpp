/*
 * Builds the title background as a stack of layers on one canvas, each painting over what the
 * earlier ones left, so the order of calls in paintTitleScreen decides what covers what. Sky, sun
 * and floor share the horizon row and the sky colours, which makes them meet as one scene. The sun
 * takes its centre and radius from the board's title disc constants, and the floor's rays spread
 * from the same centre column.
 */
#include "TitleArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtRandom.h"
#include "ArtText.h"
#include "CabinetArt.h"
#include "SceneArt.h"
#include "Widgets.h"

#include "board/Geometry.h"
#include "board/Layout.h"

#include <cmath>

namespace art {

namespace {

// The colour disc that the game tints at the title.
constexpr Point TitleDiscCentre{static_cast<float>(TitleDiscX), static_cast<float>(TitleDiscY)};

constexpr int Horizon = 336;
const Rgb SkyTop = rgb(4, 3, 14);
const Rgb SkyLow = rgb(48, 14, 70);
const Rgb SunTop = rgb(255, 226, 120);
const Rgb SunMiddle = rgb(255, 110, 120);
const Rgb SunLow = rgb(200, 50, 190);
const Rgb FloorNear = rgb(10, 4, 22);
const Rgb GridLine = rgb(190, 80, 255);

void paintSky(Canvas& title) {
    fillRect(title, Bounds{0, 0, ScreenWidth, Horizon}, verticalGradient(0.0f, SkyTop, Horizon, SkyLow));
    // The fixed seed gives the same stars on every run. Each star draws x, y and strength in that
    // order, so an extra draw in the loop changes all the stars after it.
    Random random(0x5747u);
    constexpr int StarCount = 140;
    for (int i = 0; i < StarCount; ++i) {
        const int x = random.below(0, ScreenWidth);
        const int y = random.below(0, Horizon - 40);
        // Stars fade towards the horizon: at y = 168 the factor is 1 - 168/336 = 0.5, so a drawn
        // strength of 0.6 lands as 0.3.
        title.addLight(x, y, palette::Ink, random.between(0.1f, 0.6f) * (1.0f - static_cast<float>(y) / Horizon));
    }
}

// A striped sunset sun: the stripes widen towards the horizon.
void paintSun(Canvas& title) {
    const Point centre = TitleDiscCentre;
    const float radius = static_cast<float>(TitleDiscRadius);
    // Bounds takes a corner and a size, so the 80 is the margin of 40 on both sides.
    const Bounds around{static_cast<int>(centre.x - radius) - 40, static_cast<int>(centre.y - radius) - 40,
                        static_cast<int>(radius * 2) + 80, static_cast<int>(radius * 2) + 80};
    const Mask disc = rasterize(circle(centre, radius), around);
    glow(title, disc, rgb(160, 40, 140), 14, 0.8f);
    const float top = centre.y - radius;
    const float bottom = centre.y + radius;
    fill(title, disc, [=](float, float y) {
        // t runs from 0 at the sun's top to 1 at its bottom. Both branches give SunMiddle at 0.5,
        // so no seam shows.
        const float t = (y - top) / (bottom - top);
        return t < 0.5f ? mix(SunTop, SunMiddle, t / 0.5f) : mix(SunMiddle, SunLow, (t - 0.5f) / 0.5f);
    });
    constexpr int StripeCount = 7;
    for (int i = 0; i < StripeCount; ++i) {
        // Stripes start every 10 pixels but grow by 0.9: the first is 1 thick at 8 below the
        // centre, the last 6.4 thick at 68 below, and the gaps between them shrink from 9 to 4.5.
        const float y = centre.y + 8.0f + i * 10.0f;
        const float thickness = 1.0f + i * 0.9f;
        const Mask stripe =
            rasterize(intersect(roundedBox(centre.x - radius - 2, y, centre.x + radius + 2, y + thickness, 0.0f),
                                circle(centre, radius + 0.5f)),
                      around);
        // Painted over the sun in the sky's colours, the stripes read as gaps.
        fill(title, stripe, verticalGradient(top, SkyTop, Horizon, SkyLow));
    }
}

// A neon grid floor running to the horizon.
void paintFloor(Canvas& title) {
    fillRect(title, Bounds{0, Horizon, ScreenWidth, ScreenHeight - Horizon},
             verticalGradient(Horizon, rgb(30, 8, 50), ScreenHeight, FloorNear));
    const Point vanishing{TitleDiscCentre.x, Horizon - 30.0f};
    const Bounds floor{0, Horizon, ScreenWidth, ScreenHeight - Horizon};
    constexpr int Rays = 15;
    constexpr float RaySpread = 80.0f;
    // Ray 0 is vertical; ray 15 goes from 60 pixels right of the centre at the horizon to 1200
    // right, ending 200 below the screen.
    for (int i = -Rays; i <= Rays; ++i) {
        const Point far{vanishing.x + i * 4.0f, static_cast<float>(Horizon)};
        const Point near{vanishing.x + i * RaySpread, static_cast<float>(ScreenHeight + 200)};
        const Mask line = rasterize(segment(far, near, 0.6f), floor);
        fill(title, line, verticalGradient(Horizon, SkyLow, ScreenHeight, GridLine), 0.9f);
    }
    constexpr int Rows = 12;
    for (int i = 1; i <= Rows; ++i) {
        const float depth = static_cast<float>(i) / Rows;
        // Squaring the depth crowds the rows near the horizon: row 6 of 12 lies a quarter of the
        // way down, row 12 on the bottom edge.
        const float y = Horizon + (ScreenHeight - Horizon) * depth * depth;
        const Mask line = rasterize(roundedBox(0.0f, y - 0.6f, ScreenWidth, y + 0.6f, 0.0f), floor);
        fill(title, line, solid(mix(SkyLow, GridLine, depth)), 0.9f);
    }
    const Mask horizon = rasterize(roundedBox(0.0f, Horizon - 1.0f, ScreenWidth, Horizon + 1.0f, 0.0f), floor);
    glow(title, horizon, GridLine, 4, 0.8f);
}

void paintName(Canvas& title) {
    const TextStyle style{Face::SansBold, 104};
    const int centre = ScreenWidth / 2;
    constexpr int Top = 34;
    const Mask name = centredTextMask(style, "VORN", centre, Top);
    // Glow and shadow come before the fill, which then covers them inside the letters.
    glow(title, name, palette::Neon, 10, 1.1f);
    dropShadow(title, name, 3, 4, 2, 0.8f);
    const Bounds area = name.bounds();
    const float nameTop = area.y + 22.0f;
    const float nameBottom = area.y + area.h - 20.0f;
    // Two gradients with a thin dark band between them, at 0.48 to 0.52 of the height; the hard
    // jumps give the letters a chrome look.
    fill(title, name, [=](float, float y) {
        const float t = (y - nameTop) / (nameBottom - nameTop);
        if (t < 0.48f) return mix(rgb(255, 255, 255), rgb(200, 180, 255), t / 0.48f);
        if (t < 0.52f) return rgb(90, 40, 160);
        return mix(rgb(150, 90, 255), rgb(255, 150, 230), (t - 0.52f) / 0.48f);
    });
    bevel(title, name, 2, 0.6f);
    const TextStyle tagline{Face::CondensedBold, 13};
    // The escapes are the UTF-8 bytes of a bullet. The space after them matters: a hex digit
    // directly behind would be read as part of the last escape.
    paintLabel(title, centredTextMask(tagline, "SLIDE THE TRACKS  \xE2\x80\xA2  SORT THE BALLS", centre, Top + 128),
               palette::Ink);
}

void paintFloatingBalls(Canvas& title) {
    paintLargeBall(title, Point{62.0f, 240.0f}, 22.0f, false, 4);
    paintLargeBall(title, Point{342.0f, 214.0f}, 18.0f, true, 3);
    paintLargeBall(title, Point{96.0f, 300.0f}, 11.0f, true, 1);
    paintLargeBall(title, Point{318.0f, 292.0f}, 13.0f, false, 2);
}

void paintHint(Canvas& title) {
    const TextStyle hint{Face::Sans, 10};
    paintLabel(title,
               centredTextMask(hint, "Arrows choose  \xE2\x80\xA2  Return selects  \xE2\x80\xA2  Esc: menu in play",
                               ScreenWidth / 2, MenuLowY + MenuPanelHeight + 8),
               palette::InkDim);
}

}  // namespace

Canvas paintTitleScreen() {
    Canvas title(ScreenWidth, ScreenHeight, SkyTop, true);
    paintSky(title);
    paintSun(title);
    paintFloor(title);
    paintName(title);
    paintFloatingBalls(title);
    paintHint(title);
    return title;
}

}  // namespace art
