/*
 * Builds icon outlines as distance functions, which the callers rasterize and colour. Coordinates
 * are mostly shares of the icon's size measured from its centre, so the box runs from -0.5 to 0.5
 * with y downwards, and small helpers scale them to pixels before parts are united or subtracted.
 * Angles are in degrees, with 0 to the right and 90 down; an arc whose start exceeds its end
 * passes through 0. Nothing is kept between calls.
 */
#include "IconArt.h"

#include <cmath>
#include <vector>

namespace art::icon {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
// Stroke half width as a share of the icon's size: 2 pixels on a button.
constexpr float StrokeShare = 0.075f;

// For the 26-pixel menu icons this gives 1.95, a stroke nearly 4 pixels wide, as the result is
// half the width.
float strokeOf(float size) { return size * StrokeShare; }

// Maps a share of the box to pixels: with size 20, dx = 0.25 lies 5 pixels right of the centre.
Point at(Point centre, float size, float dx, float dy) { return Point{centre.x + dx * size, centre.y + dy * size}; }

// Takes the corners by value, so it can scale its own copy in place and then hand it to polygon.
Sdf shape(Point centre, float size, std::vector<Point> unitCorners) {
    for (Point& corner : unitCorners) corner = at(centre, size, corner.x, corner.y);
    return polygon(std::move(unitCorners));
}

// The end points are shares of the size, but halfWidth is in pixels; pass it strokeOf(size) or
// another scaled value, not a bare share.
Sdf bar(Point centre, float size, float dx0, float dy0, float dx1, float dy1, float halfWidth) {
    return segment(at(centre, size, dx0, dy0), at(centre, size, dx1, dy1), halfWidth);
}

// A filled arrowhead at the end of an arc, pointing along the turn.
Sdf arcHead(Point centre, float radius, float degrees, float length, float halfBase) {
    // The tip lies along the tangent (-sin a, cos a), the way the angle grows, and the base
    // straddles the arc. At 0 degrees the base spans radius - halfBase to radius + halfBase on the
    // x axis and the tip is length pixels below, so the head points clockwise.
    const float a = degrees * DegreesToRadians;
    const Point tip{centre.x + radius * std::cos(a) - std::sin(a) * length,
                    centre.y + radius * std::sin(a) + std::cos(a) * length};
    const Point inner{centre.x + (radius - halfBase) * std::cos(a), centre.y + (radius - halfBase) * std::sin(a)};
    const Point outer{centre.x + (radius + halfBase) * std::cos(a), centre.y + (radius + halfBase) * std::sin(a)};
    return polygon({tip, inner, outer});
}

}  // namespace

Sdf play(Point centre, float size) {
    // Growing by one pixel softens the triangle's sharp corners; the amount is fixed and does not
    // scale with size.
    return grown(shape(centre, size, {{-0.26f, -0.34f}, {0.36f, 0.0f}, {-0.26f, 0.34f}}), 1.0f);
}

Sdf gear(Point centre, float size) {
    constexpr int Teeth = 8;
    Sdf body = circle(centre, size * 0.3f);
    for (int i = 0; i < Teeth; ++i) {
        // Eight teeth stand 45 degrees apart. They start at 0.22, inside the disc of radius 0.3,
        // so no gap shows, and with their half width of 0.08 they reach 0.48, just within the box.
        const float a = (360.0f / Teeth) * i * DegreesToRadians;
        body = unite(body, segment(at(centre, size, 0.22f * std::cos(a), 0.22f * std::sin(a)),
                                   at(centre, size, 0.4f * std::cos(a), 0.4f * std::sin(a)), size * 0.08f));
    }
    // The hole is cut last, because uniting the disc afterwards would fill it again.
    return subtract(body, circle(centre, size * 0.13f));
}

Sdf star(Point centre, float size) {
    constexpr int Points = 5;
    std::vector<Point> corners;
    for (int i = 0; i < 2 * Points; ++i) {
        // Even corners are points and odd ones are notches. Steps of 36 degrees from -90 put the
        // first point straight up, the first notch at -54 and the next point at -18.
        const float radius = (i % 2 == 0) ? 0.48f : 0.2f;
        const float a = (-90.0f + 180.0f / Points * i) * DegreesToRadians;
        corners.push_back(at(centre, size, radius * std::cos(a), radius * std::sin(a)));
    }
    return grown(polygon(corners), 0.5f);
}

Sdf info(Point centre, float size) {
    const float stroke = strokeOf(size);
    // The ring's radius of 0.42 plus the stroke of 0.075 comes to 0.495, so the mark just fits its
    // box.
    Sdf mark = ring(centre, size * 0.42f, stroke);
    mark = unite(mark, circle(at(centre, size, 0.0f, -0.21f), stroke * 1.15f));
    return unite(mark, bar(centre, size, 0.0f, 0.03f, 0.0f, 0.24f, stroke));
}

Sdf power(Point centre, float size) {
    const float stroke = strokeOf(size);
    // The arc runs from 300 through 0, 90 and 180 to 240, leaving a 60 degree gap centred on the
    // top, where the upright bar passes through.
    return unite(arc(centre, size * 0.34f, stroke, 300.0f, 240.0f),
                 bar(centre, size, 0.0f, -0.45f, 0.0f, -0.05f, stroke));
}

Sdf back(Point centre, float size) {
    const float stroke = strokeOf(size);
    const Point bend = at(centre, size, 0.08f, 0.0f);
    // The right half of a circle, from its top through 0 to its bottom. Its ends at 0.22 above and
    // below the bend are where the two bars join on; the upper one leads into the arrowhead.
    Sdf arrow = arc(bend, size * 0.22f, stroke, 270.0f, 90.0f);
    arrow = unite(arrow, bar(centre, size, 0.08f, -0.22f, -0.2f, -0.22f, stroke));
    arrow = unite(arrow, bar(centre, size, 0.08f, 0.22f, -0.12f, 0.22f, stroke));
    return unite(arrow, shape(centre, size, {{-0.42f, -0.22f}, {-0.18f, -0.4f}, {-0.18f, -0.04f}}));
}

Sdf speaker(Point centre, float size) {
    return shape(centre, size,
                 {{-0.4f, -0.12f}, {-0.22f, -0.12f}, {-0.02f, -0.3f}, {-0.02f, 0.3f}, {-0.22f, 0.12f}, {-0.4f, 0.12f}});
}

Sdf soundWaves(Point centre, float size) {
    const float stroke = strokeOf(size) * 0.8f;
    const Point source = at(centre, size, -0.06f, 0.0f);
    // Both waves share a centre near the speaker's mouth and open 45 degrees to either side of the
    // right-hand direction.
    return unite(arc(source, size * 0.2f, stroke, 315.0f, 45.0f), arc(source, size * 0.36f, stroke, 315.0f, 45.0f));
}

Sdf cross(Point centre, float size) {
    // The arms reach only 0.25 each way, so the cross fills about half of its box; callers choose
    // the size with that in mind.
    const float stroke = strokeOf(size);
    return unite(bar(centre, size, -0.25f, -0.25f, 0.25f, 0.25f, stroke),
                 bar(centre, size, -0.25f, 0.25f, 0.25f, -0.25f, stroke));
}

Sdf padlock(Point centre, float size) {
    const float stroke = strokeOf(size);
    const Point top = at(centre, size, 0.0f, -0.06f);
    Sdf lock = roundedBox(centre.x - 0.26f * size, centre.y - 0.02f * size, centre.x + 0.26f * size,
                          centre.y + 0.34f * size, 2.0f);
    // The upper half circle forms the shackle. The short legs below carry it from -0.06 down to 0,
    // past the body's top at -0.02, so that no seam shows.
    lock = unite(lock, arc(top, size * 0.16f, stroke, 180.0f, 360.0f));
    lock = unite(lock, bar(centre, size, -0.16f, -0.06f, -0.16f, 0.0f, stroke));
    lock = unite(lock, bar(centre, size, 0.16f, -0.06f, 0.16f, 0.0f, stroke));
    // The keyhole has to be cut after the parts are united.
    return subtract(lock, circle(at(centre, size, 0.0f, 0.14f), stroke * 0.9f));
}

Sdf refresh(Point centre, float size) {
    const float stroke = strokeOf(size);
    const float radius = size * 0.3f;
    // The two arcs are half a turn apart, each 130 degrees long, which leaves gaps of 50 degrees
    // for the heads at 330 and 150.
    Sdf arrows = unite(arc(centre, radius, stroke, 200.0f, 330.0f), arc(centre, radius, stroke, 20.0f, 150.0f));
    arrows = unite(arrows, arcHead(centre, radius, 330.0f, size * 0.18f, size * 0.14f));
    return unite(arrows, arcHead(centre, radius, 150.0f, size * 0.18f, size * 0.14f));
}

Sdf hourglass(Point centre, float size) {
    const float stroke = strokeOf(size) * 0.8f;
    // The first point is repeated at the end to close the outline. The two waist points are only
    // 0.1 apart, less than the stroke's full width of 0.12, so the neck closes up solid.
    std::vector<Point> line{{-0.28f, -0.4f}, {0.28f, -0.4f}, {0.05f, 0.0f},  {0.28f, 0.4f},
                            {-0.28f, 0.4f},  {-0.05f, 0.0f}, {-0.28f, -0.4f}};
    for (Point& point : line) point = at(centre, size, point.x, point.y);
    Sdf glass = polyline(line, stroke);
    glass = unite(glass, bar(centre, size, -0.36f, -0.42f, 0.36f, -0.42f, stroke * 1.2f));
    return unite(glass, bar(centre, size, -0.36f, 0.42f, 0.36f, 0.42f, stroke * 1.2f));
}

Sdf plusSign(Point centre, float size) {
    // Thicker than strokeOf gives; minusSign uses the same share and the same horizontal bar, so
    // the two signs match.
    const float half = size * 0.12f;
    return unite(bar(centre, size, -0.4f, 0.0f, 0.4f, 0.0f, half), bar(centre, size, 0.0f, -0.4f, 0.0f, 0.4f, half));
}

Sdf minusSign(Point centre, float size) { return bar(centre, size, -0.4f, 0.0f, 0.4f, 0.0f, size * 0.12f); }

Sdf arrowDown(Point centre, float size) {
    const float stroke = strokeOf(size);
    // The shaft ends at 0.08, inside the head that starts at 0.02, so the two overlap without a
    // gap.
    return unite(bar(centre, size, 0.0f, -0.36f, 0.0f, 0.08f, stroke * 1.2f),
                 shape(centre, size, {{-0.24f, 0.02f}, {0.24f, 0.02f}, {0.0f, 0.38f}}));
}

}  // namespace art::icon
