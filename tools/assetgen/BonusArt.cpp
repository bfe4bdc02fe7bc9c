/*
 * Paints the picture of one bonus: a button in the bonus's accent colour, an icon, a label, and
 * last a pass that prepares the whole picture for its tint. lookOf turns the kind into label,
 * accent and icon painter, and the icon painters draw on shared helpers for small tiles, chutes
 * and badges. Shapes are given in picture coordinates and rasterized over the whole picture, and
 * later calls paint over earlier ones.
 */
#include "BonusArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "IconArt.h"
#include "SceneArt.h"
#include "Widgets.h"

#include <string>

namespace art {

namespace {

constexpr float Middle = BonusPictureSize * 0.5f;
constexpr float IconY = 22.0f;
constexpr int LabelTop = 40;
const Bounds Whole{0, 0, BonusPictureSize, BonusPictureSize};

// ---- small things the icons are made of ------------------------------------------

// A path tile in miniature: black with a neon bend.
void paintMiniTile(Canvas& canvas, Point centre, float size) {
    const float half = size * 0.5f;
    const Mask tile =
        rasterize(roundedBox(centre.x - half, centre.y - half, centre.x + half, centre.y + half, 2.5f), Whole);
    fill(canvas, tile, solid(rgb(4, 3, 10)));
    // A bend from the top to the right, like tile kind 3.
    const float r = size * 0.3f;
    // The parts have no width of their own; they form the centre line for the tube, whose
    // thickness is passed separately. With size 16, r is 4.8: the first segment stops 4.8 above
    // the centre, the arc turns from there to the point 4.8 right of the centre, and the second
    // segment runs on to the edge.
    const Sdf bend = unite(unite(segment(Point{centre.x, centre.y - half}, Point{centre.x, centre.y - r}, 0.0f),
                                 arc(Point{centre.x + r, centre.y - r}, r, 0.0f, 90.0f, 180.0f)),
                           segment(Point{centre.x + r, centre.y}, Point{centre.x + half, centre.y}, 0.0f));
    paintInside(canvas, tile, [&](Canvas& inside) { paintNeonTube(inside, bend, size * 0.1f, Whole); });
    // Drawn after the tube, so the steel edge also crosses the spots where the bend meets the
    // tile's border.
    fill(canvas,
         rasterize(outline(roundedBox(centre.x - half, centre.y - half, centre.x + half, centre.y + half, 2.5f), 0.5f),
                   Whole),
         solid(palette::SteelLight), 0.8f);
}

// A dead tile in miniature: dull slate with cracks.
void paintMiniDeadTile(Canvas& canvas, Point centre, float size) {
    const float half = size * 0.5f;
    const Mask tile =
        rasterize(roundedBox(centre.x - half, centre.y - half, centre.x + half, centre.y + half, 2.5f), Whole);
    fill(canvas, tile, radialGradient(centre, size * 0.7f, rgb(44, 40, 58), rgb(84, 82, 108)));
    bevel(canvas, tile, 2, 0.7f);
    // Both lines share the point just left of and below the centre, where the first passes through
    // and the second begins, so they read as one crack with three arms.
    const Sdf cracks = unite(polyline({{centre.x - half * 0.8f, centre.y - half * 0.5f},
                                       {centre.x - 1.0f, centre.y + 1.0f},
                                       {centre.x + half * 0.3f, centre.y + half * 0.8f}},
                                      0.55f),
                             polyline({{centre.x - 1.0f, centre.y + 1.0f},
                                       {centre.x + half * 0.5f, centre.y - half * 0.2f},
                                       {centre.x + half * 0.8f, centre.y - half * 0.7f}},
                                      0.55f));
    fill(canvas, rasterize(cracks, Whole), solid(rgb(10, 8, 16)));
}

// A round badge with a sign, at the corner of an icon.
void paintBadge(Canvas& canvas, Point centre, Rgb colour, const Sdf& sign) {
    // The sign is drawn where its own coordinates put it, so callers must build it around the same
    // centre as the badge.
    const Mask badge = rasterize(circle(centre, 6.5f), Whole);
    dropShadow(canvas, badge, 1, 1, 1, 0.6f);
    // The gradient's centre sits up and left of the badge's, so the light seems to fall from the
    // top left.
    fill(canvas, badge,
         radialGradient(Point{centre.x - 2.0f, centre.y - 2.0f}, 9.0f, mix(colour, rgb(255, 255, 255), 0.4f),
                        mix(colour, rgb(0, 0, 0), 0.3f)));
    fill(canvas, rasterize(sign, Whole), solid(rgb(255, 255, 255)));
}

// A release chute in miniature holding up to three balls.
void paintMiniChute(Canvas& canvas, int balls, bool minus, bool crossed) {
    constexpr float HalfWidth = 7.5f;
    const Sdf glass = roundedBox(Middle - HalfWidth, 3.0f, Middle + HalfWidth, 38.0f, 4.0f);
    fill(canvas, rasterize(glass, Whole), verticalGradient(3.0f, palette::Void, 38.0f, palette::Dusk));
    fill(canvas, rasterize(outline(glass, 0.8f), Whole), solid(palette::SteelLight));
    constexpr float BallRadius = 5.5f;
    constexpr float LowestBall = 31.5f;
    // Balls stack upwards 11 apart, twice their radius, so they touch: the centres lie at 31.5,
    // 20.5 and 9.5, which keeps them between the glass's ends at 3 and 38. A fourth would sit at
    // -1.5, outside the glass.
    for (int i = 0; i < balls; ++i) paintLargeBall(canvas, Point{Middle, LowestBall - i * 11.0f}, BallRadius, minus, 0);
    // The cross comes last so that it lies over the balls.
    if (crossed) paintIcon(canvas, rasterize(icon::cross(Point{Middle, 20.0f}, 28.0f), Whole), palette::Alarm);
}

void paintLabelLine(Canvas& canvas, const std::string& text) {
    // The text is measured at size 9 and drops to 8 if it is wider than 49 pixels. Size 8 is not
    // measured again, so a new label has to be short enough to fit at that size.
    const TextStyle style{Face::CondensedBold, textWidth(TextStyle{Face::CondensedBold, 9}, text) <= 49 ? 9 : 8};
    paintLabel(canvas, centredTextMask(style, text, BonusPictureSize / 2, LabelTop), palette::Ink);
}

// ---- the nine icons ----------------------------------------------------------------

void paintReroll(Canvas& canvas) {
    // The tile is kept small, 16 against the 38 given to the arrows, to leave room for them around
    // it.
    paintMiniTile(canvas, Point{Middle, IconY}, 16.0f);
    paintIcon(canvas, rasterize(icon::refresh(Point{Middle, IconY}, 38.0f), Whole), palette::Ink);
}

void paintRemoveTile(Canvas& canvas) {
    paintMiniTile(canvas, Point{Middle, IconY}, 24.0f);
    paintIcon(canvas, rasterize(icon::cross(Point{Middle, IconY}, 30.0f), Whole), palette::Alarm);
}

void paintNewGrid(Canvas& canvas) {
    // Cells of 11 with a gap of 1 put the centres 12 apart. The block is then 35 high, from 4.5 to
    // 39.5, and ends just above the label at 40.
    constexpr float Cell = 11.0f;
    for (int row = -1; row <= 1; ++row) {
        for (int column = -1; column <= 1; ++column) {
            paintMiniTile(canvas, Point{Middle + column * (Cell + 1.0f), IconY + row * (Cell + 1.0f)}, Cell);
        }
    }
    paintSpark(canvas, Point{Middle + 16.0f, IconY - 14.0f}, 7.0f, palette::WarmCore);
}

void paintRevive(Canvas& canvas) {
    paintMiniDeadTile(canvas, Point{Middle - 3.0f, IconY - 1.0f}, 24.0f);
    const Point badge{Middle + 10.0f, IconY + 9.0f};
    paintBadge(canvas, badge, rgb(60, 200, 120), icon::plusSign(badge, 10.0f));
}

void paintClearDead(Canvas& canvas) {
    // The dead tile lifts out of its cell, leaving the slot empty.
    const float half = 12.0f;
    // The empty slot is drawn first, moved left and down, and the tile goes over it, moved right
    // and up, so the slot shows only where the tile has left it.
    fill(canvas,
         rasterize(outline(roundedBox(Middle - half - 4.0f, IconY - half + 3.0f, Middle + half - 4.0f,
                                      IconY + half + 3.0f, 2.5f),
                           0.7f),
                   Whole),
         solid(palette::SteelLight), 0.9f);
    paintMiniDeadTile(canvas, Point{Middle + 4.0f, IconY - 4.0f}, 22.0f);
    const Point badge{Middle + 12.0f, IconY + 10.0f};
    paintBadge(canvas, badge, palette::Alarm, icon::cross(badge, 11.0f));
}

void paintEmptyColumn(Canvas& canvas) { paintMiniChute(canvas, 3, false, true); }

void paintSlowMotion(Canvas& canvas) {
    const Point centre{Middle, IconY};
    // The sand goes down before the hourglass, so the icon's lines cover its edges.
    const Mask sandTop = rasterize(
        polygon({{Middle - 7.0f, IconY - 9.0f}, {Middle + 7.0f, IconY - 9.0f}, {Middle, IconY - 1.0f}}), Whole);
    const Mask sandBottom = rasterize(
        polygon({{Middle - 9.0f, IconY + 13.5f}, {Middle + 9.0f, IconY + 13.5f}, {Middle, IconY + 6.0f}}), Whole);
    // The stream runs past the tip of the lower heap, at 6 below the centre, down to 12; it is
    // filled after the heap and in a brighter colour, so it stays visible inside it.
    const Mask stream = rasterize(segment(Point{Middle, IconY - 1.0f}, Point{Middle, IconY + 12.0f}, 0.6f), Whole);
    fill(canvas, sandTop, solid(palette::Warm));
    fill(canvas, sandBottom, solid(palette::Warm));
    fill(canvas, stream, solid(palette::WarmCore));
    paintIcon(canvas, rasterize(icon::hourglass(centre, 34.0f), Whole), palette::Ink);
}

// Takes a sign as well as the canvas, so the table below wraps it in two lambdas to fit the
// one-argument painter type.
void paintColumnSign(Canvas& canvas, bool minus) { paintMiniChute(canvas, 3, minus, false); }

struct BonusLook {
    const char* label;
    Rgb accent;
    void (*paint)(Canvas&);
};

// Kinds count from 1 and the row order is the mapping: kind 1 is REROLL and kind 9 is ALL MINUS,
// so moving a row changes what a kind looks like. A kind outside 1..BonusKindCount would read past
// the table. The table is static, so the returned reference stays valid after the call.
const BonusLook& lookOf(int kind) {
    static const BonusLook looks[BonusKindCount] = {
        {"REROLL", palette::Neon, paintReroll},
        {"REMOVE", palette::Neon, paintRemoveTile},
        {"NEW GRID", palette::Neon, paintNewGrid},
        {"REVIVE", palette::SteelLight, paintRevive},
        {"CLEAR DEAD", palette::SteelLight, paintClearDead},
        {"EMPTY", palette::Alarm, paintEmptyColumn},
        {"SLOW", palette::Cool, paintSlowMotion},
        {"ALL PLUS", palette::Warm, [](Canvas& canvas) { paintColumnSign(canvas, false); }},
        {"ALL MINUS", palette::Cool, [](Canvas& canvas) { paintColumnSign(canvas, true); }},
    };
    return looks[kind - 1];
}

}  // namespace

Canvas paintBonus(int kind) {
    const BonusLook& look = lookOf(kind);
    Canvas bonus(BonusPictureSize, BonusPictureSize, palette::Night, true);
    paintButton(bonus, Whole, look.accent);
    look.paint(bonus);
    // The label has to be in place before the tint pass, which works on the finished picture;
    // further drawing belongs above that pass too.
    paintLabelLine(bonus, look.label);
    // The selected slot is shown by shifting its colours; keep them steady.
    steadyAreaUnderTint(bonus, Whole, BonusSlotTint);
    return bonus;
}

}  // namespace art
