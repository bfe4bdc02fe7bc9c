#pragma once
// Shapes as signed distance functions (negative inside, in pixels) and masks:
// per-pixel coverage over a rectangle of the canvas. A pixel (x, y) spans
// x..x+1 and y..y+1 in shape coordinates, so its centre is (x + 0.5, y + 0.5).
#include "board/Layout.h"

#include <functional>
#include <utility>
#include <vector>

namespace art {

using Sdf = std::function<float(float x, float y)>;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle of the canvas, the same as a box of the board's layout.
using Bounds = ScreenBox;

class Mask {
public:
    explicit Mask(Bounds bounds);

    const Bounds& bounds() const { return bounds_; }
    // Coverage 0..1 at canvas pixel (x, y); 0 outside the mask's rectangle.
    float at(int x, int y) const;
    void set(int x, int y, float coverage);

private:
    Bounds bounds_;
    std::vector<float> coverage_;
};

// Coverage of each pixel of bounds: a one-pixel soft edge along the outline.
Mask rasterize(const Sdf& shape, Bounds bounds);

// A soft copy (three box passes, close to a Gaussian), grown by 3 * radius.
Mask blurred(const Mask& mask, int radius);

// The same coverage moved by (dx, dy).
Mask shifted(const Mask& mask, int dx, int dy);

// Coverage of a minus that of b, clamped at 0 (b cuts holes into a).
Mask cutOut(const Mask& a, const Mask& b);

// The larger coverage of the two, over the union of their rectangles.
Mask united(const Mask& a, const Mask& b);

// A pixel bitmap drawn with '#' for covered and any other character for not,
// one string per row, scaled by an integer factor, top-left at (x, y).
Mask bitmapMask(const std::vector<const char*>& rows, int x, int y, int scale);

// Building blocks, all in canvas coordinates.
Sdf circle(Point centre, float radius);
Sdf ring(Point centre, float radius, float halfWidth);
// A ring from angle `from` to angle `to` (degrees, clockwise from the right,
// y pointing down), with round ends.
Sdf arc(Point centre, float radius, float halfWidth, float from, float to);
// Rectangle from (left, top) to (right, bottom), corners rounded by radius.
Sdf roundedBox(float left, float top, float right, float bottom, float radius);
// A stroke from a to b with round caps.
Sdf segment(Point a, Point b, float halfWidth);
// A filled polygon, any winding.
Sdf polygon(std::vector<Point> corners);
// A polyline stroke with round joins.
Sdf polyline(std::vector<Point> points, float halfWidth);

Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
// The outline of a shape as a stroke of the given half width.
Sdf outline(Sdf shape, float halfWidth);
// The shape grown (positive) or shrunk (negative) by amount.
Sdf grown(Sdf shape, float amount);

}  // namespace art
