#pragma once
// Painting masks onto a canvas: fills, neon glow, shadows and the bevel that
// gives raised parts their light. The whole game is lit from the top left.
#include "ArtCanvas.h"
#include "ArtShapes.h"

#include <functional>

namespace art {

// The colour to paint at a canvas point.
using Paint = std::function<Rgb(float x, float y)>;

Paint solid(Rgb colour);
// From c0 at y0 to c1 at y1, constant beyond.
Paint verticalGradient(float y0, Rgb c0, float y1, Rgb c1);
Paint horizontalGradient(float x0, Rgb c0, float x1, Rgb c1);
// From c0 at the centre to c1 at radius and beyond.
Paint radialGradient(Point centre, float radius, Rgb c0, Rgb c1);

// Paints the mask with paint over what is there, by coverage times opacity.
void fill(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity = 1.0f);

// Adds light in colour around the mask: its coverage blurred by radius.
void glow(Canvas& canvas, const Mask& mask, Rgb colour, int radius, float strength);

// Darkens what lies under the mask moved by (dx, dy) and blurred by radius.
void dropShadow(Canvas& canvas, const Mask& mask, int dx, int dy, int radius, float opacity);

// Light from the top left on the mask seen as a raised shape whose edges
// slope over `radius` pixels: faces turned to the light get brighter, the
// others darker. A negative depth makes the shape sunken instead.
void bevel(Canvas& canvas, const Mask& mask, int radius, float depth);

// Fills a whole rectangle of the canvas with paint, fully covered.
void fillRect(Canvas& canvas, Bounds area, const Paint& paint);

// Runs a painting step on a copy of the canvas and keeps its result only
// through the clip mask: the step's glow and shadows stay inside the clip.
void paintInside(Canvas& canvas, const Mask& clip, const std::function<void(Canvas&)>& paintStep);

// Runs a painting step on a copy and keeps its result at the given opacity.
void paintFaded(Canvas& canvas, float opacity, const std::function<void(Canvas&)>& paintStep);

}  // namespace art
