#pragma once
// What the game does to our colours after loading them, and the colour
// choices that follow from it. The back buffer holds 16 bits per pixel
// (5 red, 6 green, 5 blue); highlights shift the components of pixels that
// are already drawn, modulo 256, without clamping. The balls read the board
// by colour: black is a wall, every other colour is track.
#include "ArtColour.h"

namespace art {

// A colour shift as the game applies it to every highlighted pixel.
struct Tint {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The grid cursor, drawn over the board before the balls look at it.
constexpr Tint CursorTint{20, 20, -80};
// The selected menu item and the selected bonus slot.
constexpr Tint MenuItemTint{25, -10, -45};
constexpr Tint BonusSlotTint{20, -20, -65};
// The HUD: round progress bar and the two score columns, on every pixel.
constexpr Tint HudTint{-100, -21, 110};

// The colour as it reads back from the 16-bit back buffer (SDL_GetRGB).
Rgb8 through16Bit(Rgb8 c);

// Whether the game's bright-pixel tint acts on this colour (a component
// above 50 once it sits in the back buffer).
bool isBrightInBackBuffer(Rgb8 c);

// Whether the balls read this colour as a wall: black in the back buffer.
bool readsAsWall(Rgb8 c);

// The colour after the bright-pixel tint, as the balls then read it.
Rgb8 afterBrightTint(Rgb8 c, Tint tint);

// Moves a colour just far enough that a bright-pixel tint shifts it without
// any component wrapping round (a wrapped component jumps to the other end
// of the scale and makes a highlight look broken). Dark colours stay as they
// are, since the tint leaves them alone.
Rgb8 steadyUnderTint(Rgb8 c, Tint tint);

// A colour for a pixel that balls may probe: never a wall, before or after
// the grid cursor, and shifted by the cursor without wrapping.
Rgb trackColour(Rgb c);

// The colour to paint so that the HUD tint lights it up as `lit`.
Rgb unlitHudColour(Rgb lit);

}  // namespace art
