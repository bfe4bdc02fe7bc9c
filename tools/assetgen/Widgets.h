#pragma once
// The parts every panel of the game is built from: glass panels in a steel
// bezel, raised buttons, labels and neon strokes. Keeping them in one place
// keeps line widths, corner radii and the light the same everywhere.
#include "ArtCanvas.h"
#include "ArtShapes.h"
#include "ArtText.h"
#include "TintRules.h"

#include <string>

namespace art {

constexpr float PanelCorner = 10.0f;
constexpr float ButtonCorner = 6.0f;
// Icons are drawn with strokes of this half width, at every size of button.
constexpr float IconStroke = 2.0f;

// A dark glass panel in a steel bezel with a violet neon line inside.
void paintPanel(Canvas& canvas, Bounds area);

// A raised button face tinted towards accent.
void paintButton(Canvas& canvas, Bounds area, Rgb accent);
// The same button, greyed out and sunk: an item that cannot be chosen.
void paintDisabledButton(Canvas& canvas, Bounds area);

// Text with a one-pixel shadow down and to the right.
void paintLabel(Canvas& canvas, const Mask& text, Rgb colour);

// A shape painted as lit neon: a soft glow in colour around a bright core.
void paintNeon(Canvas& canvas, const Mask& shape, Rgb colour);

// Shape painted as a bright icon on a button: light fill and shadow.
void paintIcon(Canvas& canvas, const Mask& shape, Rgb colour);

// Moves every colour of the area just enough that the game's highlight tint
// shifts it without a component wrapping round.
void steadyAreaUnderTint(Canvas& canvas, Bounds area, Tint tint);

// Pixel-exact Bounds of a square item inside a panel placed at (x, y).
Bounds itemSquare(int panelX, int panelY, int left, int top, int size);

}  // namespace art
