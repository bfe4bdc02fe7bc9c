/*
 * Builds shapes as distance closures, samples them into coverage masks and combines those masks.
 * The shape builders capture their inputs by value, so a returned shape stands on its own and can
 * be nested in others; its distance is worked out only when it is called, as rasterize does once
 * per pixel centre. The mask operations read through Mask::at and write through Mask::set, which
 * treat coordinates outside the rectangle as empty, so masks with different bounds can be mixed
 * freely.
 */
#include "ArtShapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

constexpr float PixelCentre = 0.5f;
constexpr float SoftEdge = 0.5f;
constexpr int BlurPasses = 3;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float FullTurn = 360.0f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Projects p onto the line through a and b, clamps the position t to the segment and measures to
// that point; the clamping is what gives strokes their round caps. When a equals b, t is 0 and the
// result is the distance to a, which avoids a division by zero.
float distanceToSegment(Point p, Point a, Point b) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float lengthSquared = abx * abx + aby * aby;
    const float t =
        lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return length(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

// Angle of (x, y) in degrees 0..360, clockwise from the right on screen.
float screenAngle(float x, float y) {
    float degrees = std::atan2(y, x) / DegreesToRadians;
    if (degrees < 0.0f) degrees += FullTurn;
    return degrees;
}

// Measures both the span and the angle from `from`, so a range may cross the 0 direction: from 300
// to 60 the span is 120, and angle 10 has offset 70, which is inside. The added full turn keeps
// fmod's argument from going negative as long as a difference is not below -360.
bool angleWithin(float angle, float from, float to) {
    const float span = std::fmod(to - from + FullTurn, FullTurn);
    const float offset = std::fmod(angle - from + FullTurn, FullTurn);
    return offset <= span;
}

Point pointAt(Point centre, float radius, float degrees) {
    return Point{centre.x + radius * std::cos(degrees * DegreesToRadians),
                 centre.y + radius * std::sin(degrees * DegreesToRadians)};
}

// One box pass along a row or a column of values, edges read as 0.
std::vector<float> boxPass(const std::vector<float>& line, int radius) {
    const int n = static_cast<int>(line.size());
    std::vector<float> out(line.size(), 0.0f);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < n) sum += line[i];
    }
    // The window's sum is carried along: each step drops the value that leaves and adds the one
    // that enters, so the cost per value does not grow with the radius.
    for (int i = 0; i < n; ++i) {
        out[i] = sum * scale;
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        if (leaving >= 0) sum -= line[leaving];
        if (entering < n) sum += line[entering];
    }
    return out;
}

}  // namespace

// A negative width or height allocates no cells, and at and set then turn every coordinate away,
// so such a mask acts as an empty one.
Mask::Mask(Bounds bounds)
    : bounds_(bounds), coverage_(static_cast<std::size_t>(std::max(bounds.w, 0)) * std::max(bounds.h, 0), 0.0f) {}

float Mask::at(int x, int y) const {
    const int lx = x - bounds_.x;
    const int ly = y - bounds_.y;
    if (lx < 0 || ly < 0 || lx >= bounds_.w || ly >= bounds_.h) return 0.0f;
    return coverage_[static_cast<std::size_t>(ly) * bounds_.w + lx];
}

// Replaces the stored value without blending or clamping, so callers must pass 0..1. Writes
// outside the rectangle are dropped.
void Mask::set(int x, int y, float coverage) {
    const int lx = x - bounds_.x;
    const int ly = y - bounds_.y;
    if (lx < 0 || ly < 0 || lx >= bounds_.w || ly >= bounds_.h) return;
    coverage_[static_cast<std::size_t>(ly) * bounds_.w + lx] = coverage;
}

Mask rasterize(const Sdf& shape, Bounds bounds) {
    Mask mask(bounds);
    for (int y = bounds.y; y < bounds.y + bounds.h; ++y) {
        for (int x = bounds.x; x < bounds.x + bounds.w; ++x) {
            const float distance = shape(x + PixelCentre, y + PixelCentre);
            // Coverage falls linearly across one pixel: a centre half a pixel or more inside gets
            // 1, one exactly on the outline gets 0.5, and one 0.25 outside gets 0.25.
            mask.set(x, y, std::clamp(SoftEdge - distance, 0.0f, 1.0f));
        }
    }
    return mask;
}

Mask blurred(const Mask& mask, int radius) {
    const Bounds in = mask.bounds();
    // Each pass spreads coverage by radius pixels, so all the passes together need this much room
    // on every side or the soft edge would be cut off. A mask 10 wide blurred with radius 2
    // becomes 22 wide.
    const int grow = BlurPasses * radius;
    const Bounds out{in.x - grow, in.y - grow, in.w + 2 * grow, in.h + 2 * grow};
    std::vector<float> values(static_cast<std::size_t>(out.w) * out.h, 0.0f);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) values[static_cast<std::size_t>(y) * out.w + x] = mask.at(out.x + x, out.y + y);
    }
    if (radius > 0) {
        for (int pass = 0; pass < BlurPasses; ++pass) {
            // Rows first and then columns: the two one-dimensional passes together equal one
            // square box average, for far fewer additions.
            for (int y = 0; y < out.h; ++y) {
                std::vector<float> row(values.begin() + static_cast<long>(y) * out.w,
                                       values.begin() + static_cast<long>(y + 1) * out.w);
                row = boxPass(row, radius);
                std::copy(row.begin(), row.end(), values.begin() + static_cast<long>(y) * out.w);
            }
            for (int x = 0; x < out.w; ++x) {
                std::vector<float> column(static_cast<std::size_t>(out.h));
                for (int y = 0; y < out.h; ++y) column[y] = values[static_cast<std::size_t>(y) * out.w + x];
                column = boxPass(column, radius);
                for (int y = 0; y < out.h; ++y) values[static_cast<std::size_t>(y) * out.w + x] = column[y];
            }
        }
    }
    Mask result(out);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x)
            result.set(out.x + x, out.y + y, values[static_cast<std::size_t>(y) * out.w + x]);
    }
    return result;
}

// The rectangle moves along with the coverage, so nothing is clipped.
Mask shifted(const Mask& mask, int dx, int dy) {
    const Bounds in = mask.bounds();
    Mask result(Bounds{in.x + dx, in.y + dy, in.w, in.h});
    for (int y = in.y; y < in.y + in.h; ++y) {
        for (int x = in.x; x < in.x + in.w; ++x) result.set(x + dx, y + dy, mask.at(x, y));
    }
    return result;
}

// The result keeps a's rectangle; where b does not reach, it reads as 0 and a stays whole.
Mask cutOut(const Mask& a, const Mask& b) {
    const Bounds in = a.bounds();
    Mask result(in);
    for (int y = in.y; y < in.y + in.h; ++y) {
        for (int x = in.x; x < in.x + in.w; ++x) result.set(x, y, std::max(0.0f, a.at(x, y) - b.at(x, y)));
    }
    return result;
}

// Works on corners, as widths alone cannot be merged. A gap between the two rectangles becomes
// uncovered pixels, and a mask of zero size still stretches the result to its position.
Mask united(const Mask& a, const Mask& b) {
    const Bounds ba = a.bounds();
    const Bounds bb = b.bounds();
    const int left = std::min(ba.x, bb.x);
    const int top = std::min(ba.y, bb.y);
    const int right = std::max(ba.x + ba.w, bb.x + bb.w);
    const int bottom = std::max(ba.y + ba.h, bb.y + bb.h);
    Mask result(Bounds{left, top, right - left, bottom - top});
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) result.set(x, y, std::max(a.at(x, y), b.at(x, y)));
    }
    return result;
}

// Rows may differ in length: the longest sets the width and shorter ones leave the rest uncovered.
// With scale 3, a '#' in column 2 covers x + 6 to x + 8.
Mask bitmapMask(const std::vector<const char*>& rows, int x, int y, int scale) {
    int width = 0;
    for (const char* row : rows) width = std::max(width, static_cast<int>(std::string(row).size()));
    Mask mask(Bounds{x, y, width * scale, static_cast<int>(rows.size()) * scale});
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string line(rows[row]);
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (line[column] != '#') continue;
            for (int sy = 0; sy < scale; ++sy) {
                for (int sx = 0; sx < scale; ++sx) {
                    mask.set(x + static_cast<int>(column) * scale + sx, y + static_cast<int>(row) * scale + sy, 1.0f);
                }
            }
        }
    }
    return mask;
}

Sdf circle(Point centre, float radius) {
    return [=](float x, float y) { return length(x - centre.x, y - centre.y) - radius; };
}

Sdf ring(Point centre, float radius, float halfWidth) {
    return [=](float x, float y) { return std::fabs(length(x - centre.x, y - centre.y) - radius) - halfWidth; };
}

// Within the angle range the nearest point of the centre line lies on the same ray from the
// centre, so the ring formula holds. Elsewhere it is one of the two end points, which gives the
// round ends. Those points are computed once, when the arc is built.
Sdf arc(Point centre, float radius, float halfWidth, float from, float to) {
    const Point start = pointAt(centre, radius, from);
    const Point end = pointAt(centre, radius, to);
    return [=](float x, float y) {
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        if (angleWithin(screenAngle(dx, dy), from, to)) return std::fabs(length(dx, dy) - radius) - halfWidth;
        return std::min(length(x - start.x, y - start.y), length(x - end.x, y - end.y)) - halfWidth;
    };
}

// Shrinks the half extents by radius, measures to that inner box and subtracts radius again, which
// rounds the corners. For a box 0..10 with radius 2, hx is 3; at (10, 5) qx is 2 and qy is -3, so
// the result is 2 - 2 = 0, on the edge. The radius should not exceed half the shorter side.
Sdf roundedBox(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float hx = (right - left) * 0.5f - radius;
    const float hy = (bottom - top) * 0.5f - radius;
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx;
        const float qy = std::fabs(y - cy) - hy;
        const float outside = length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        const float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - radius;
    };
}

Sdf segment(Point a, Point b, float halfWidth) {
    return [=](float x, float y) { return distanceToSegment(Point{x, y}, a, b) - halfWidth; };
}

// The size of the result is the distance to the nearest edge; its sign comes from counting the
// edges crossed by a ray to the right, each flipping inside. The uneven comparison counts a corner
// shared by two edges once and skips level edges, so the division is never by zero.
Sdf polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](float x, float y) {
        const Point p{x, y};
        float nearest = 1e9f;
        bool inside = false;
        const std::size_t n = corners.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point a = corners[i];
            const Point b = corners[j];
            nearest = std::min(nearest, distanceToSegment(p, a, b));
            const bool crosses = (a.y > y) != (b.y > y);
            if (crosses && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

// Fewer than two points leave nearest at its huge start value, so nothing is drawn.
Sdf polyline(std::vector<Point> points, float halfWidth) {
    return [points = std::move(points), halfWidth](float x, float y) {
        float nearest = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i) {
            nearest = std::min(nearest, distanceToSegment(Point{x, y}, points[i - 1], points[i]));
        }
        return nearest - halfWidth;
    };
}

// Where the shapes overlap, the value can understate the depth inside, which matters if the result
// goes on to outline or grown.
Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// Negating b swaps its inside and outside, so this is a intersected with everything that is not b.
Sdf subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// The stroke straddles the edge, so halfWidth of it lies outside the original shape.
Sdf outline(Sdf shape, float halfWidth) {
    return [shape = std::move(shape), halfWidth](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}

Sdf grown(Sdf shape, float amount) {
    return [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; };
}

}  // namespace art
