#include "TileArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtRandom.h"
#include "NeonChannel.h"
#include "TintRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The middle lines of shaft and corridor in shape coordinates.
constexpr float ShaftMiddle = (ShaftLeft + ShaftRight + 1) * 0.5f;
constexpr float CorridorMiddle = (CorridorTop + CorridorBottom + 1) * 0.5f;
constexpr float TileEdge = static_cast<float>(CellSize);
// Radius of the tube's bends: wide enough to read as a smooth turn, small
// enough that the tube clears the channel's inner corner.
constexpr float BendRadius = 12.0f;

constexpr float DegreesToRadians = 3.14159265f / 180.0f;
constexpr float QuarterDown = 90.0f;
constexpr float QuarterLeft = 180.0f;
constexpr float QuarterUp = 270.0f;
constexpr float QuarterRight = 360.0f;

const Rgb Wall = rgb(0, 0, 0);

Sdf shaftLine(float top, float bottom) { return segment(Point{ShaftMiddle, top}, Point{ShaftMiddle, bottom}, 0.0f); }

Sdf corridorLine(float left, float right) {
    return segment(Point{left, CorridorMiddle}, Point{right, CorridorMiddle}, 0.0f);
}

// A quarter bend whose centre lies diagonally off the crossing of the two
// middle lines, towards the inside of the turn.
Sdf bend(float towardsX, float towardsY, float from, float to) {
    const Point centre{ShaftMiddle + towardsX * BendRadius, CorridorMiddle + towardsY * BendRadius};
    return arc(centre, BendRadius, 0.0f, from, to);
}

// The middle line of the tube that each kind carries.
Sdf tubePathOf(int kind) {
    switch (kind) {
        case 0: return shaftLine(0.0f, TileEdge);
        case 1: return unite(shaftLine(0.0f, TileEdge), corridorLine(0.0f, TileEdge));
        case 2: return corridorLine(0.0f, TileEdge);
        case 3:
            return unite(
                unite(shaftLine(0.0f, CorridorMiddle - BendRadius), bend(1.0f, -1.0f, QuarterDown, QuarterLeft)),
                corridorLine(ShaftMiddle + BendRadius, TileEdge));
        case 4:
            return unite(unite(shaftLine(0.0f, CorridorMiddle - BendRadius), bend(-1.0f, -1.0f, 0.0f, QuarterDown)),
                         corridorLine(0.0f, ShaftMiddle - BendRadius));
        case 5:
            return unite(
                unite(corridorLine(0.0f, ShaftMiddle - BendRadius), bend(-1.0f, 1.0f, QuarterUp, QuarterRight)),
                shaftLine(CorridorMiddle + BendRadius, TileEdge));
        case 6:
            return unite(
                unite(corridorLine(ShaftMiddle + BendRadius, TileEdge), bend(1.0f, 1.0f, QuarterLeft, QuarterUp)),
                shaftLine(CorridorMiddle + BendRadius, TileEdge));
        default: return [](float, float) { return 1e9f; };
    }
}

// Track test for the channel's walls: pixels beyond the tile's edge count as
// what lies on the tile's own edge, so an opening runs on into the next
// cell instead of showing a wall there.
TrackTest openEdgedTrack(int kind) {
    return [kind](int x, int y) { return isKindTrack(kind, std::clamp(x, 0, TileLast), std::clamp(y, 0, TileLast)); };
}

// The funnel's hub: a ring around the crossing that says "everything drops
// here".
void paintFunnelHub(Canvas& tile) {
    const Point hub{ShaftMiddle, CorridorMiddle};
    const Mask ringMask = rasterize(ring(hub, 5.0f, 1.0f), Bounds{0, 0, CellSize, CellSize});
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            const float coverage = ringMask.at(x, y);
            if (coverage <= 0.0f || !isKindTrack(1, x, y)) continue;
            tile.set(x, y, trackColour(mix(tile.colour(x, y), palette::NeonDeep, coverage * 0.8f)));
        }
    }
}

// Crack lines from a few impact points, random but fixed by the seed.
std::vector<std::vector<Point>> crackLines() {
    Random random(0xDEAD7113u);
    std::vector<std::vector<Point>> cracks;
    const Point impact{27.0f, 31.0f};
    constexpr int CrackCount = 7;
    constexpr int StepsPerCrack = 6;
    for (int i = 0; i < CrackCount; ++i) {
        float angle = (360.0f / CrackCount) * i + random.between(-18.0f, 18.0f);
        std::vector<Point> line{impact};
        Point at = impact;
        for (int step = 0; step < StepsPerCrack; ++step) {
            angle += random.between(-25.0f, 25.0f);
            const float reach = random.between(4.0f, 8.0f);
            at = Point{at.x + reach * std::cos(angle * DegreesToRadians),
                       at.y + reach * std::sin(angle * DegreesToRadians)};
            line.push_back(at);
        }
        cracks.push_back(line);
    }
    return cracks;
}

}  // namespace

Canvas paintPathTile(int kind) {
    Canvas tile(CellSize, CellSize, Wall, true);
    paintNeonChannel(tile, Bounds{0, 0, CellSize, CellSize}, openEdgedTrack(kind), tubePathOf(kind), trackNeon());
    if (kind == 1) paintFunnelHub(tile);
    return tile;
}

Canvas paintDeadTile() {
    const Bounds whole{0, 0, CellSize, CellSize};
    Canvas tile(CellSize, CellSize, palette::Night, true);
    // A dull slab of slate, sunk a little, with a scorched middle.
    const Mask slab = rasterize(roundedBox(1.0f, 1.0f, TileEdge - 1.0f, TileEdge - 1.0f, 5.0f), whole);
    fill(tile, slab, radialGradient(Point{27.0f, 31.0f}, 34.0f, rgb(34, 30, 44), rgb(70, 68, 92)));
    bevel(tile, slab, 3, 0.9f);
    for (const auto& line : crackLines()) {
        const Mask crack = rasterize(polyline(line, 0.55f), whole);
        fill(tile, shifted(crack, 1, 1), solid(rgb(96, 92, 120)), 0.6f);
        fill(tile, crack, solid(rgb(12, 8, 18)));
    }
    // A last ember of the track that died here.
    const Mask ember = rasterize(circle(Point{27.0f, 31.0f}, 2.5f), whole);
    glow(tile, ember, palette::Alarm, 3, 0.9f);
    fill(tile, ember, solid(rgb(40, 10, 20)));
    // Balls that reach a dead tile fall in: every pixel of it is track.
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) tile.set(x, y, trackColour(tile.colour(x, y)));
    }
    return tile;
}

}  // namespace art
