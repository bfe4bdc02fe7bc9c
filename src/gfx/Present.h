#pragma once
// Showing a composed frame in the window. The game draws in 16-bit 5-6-5;
// on a display of 24 or 32 bits the window is opened at the display's own
// format and each frame is converted by the game itself, through a table of
// every 16-bit value made once: the screen shows the same pixels on every
// SDL 1.2, whatever its own converter would have made of them.
#include "gfx/FramePlacement.h"
#include "gfx/Rgb565.h"

#include <SDL.h>

#include <cstdint>

// The window's pixel for a pixel of the game: its colour widened to full
// range (rgb565::widenedColour), packed by the window's masks, opaque. The
// one conversion of every path below; a 5-6-5 window gets the pixel as it is.
std::uint32_t windowPixelOf(std::uint16_t pixel, const SDL_PixelFormat* window);

// The colour a window pixel shows: the inverse of windowPixelOf for the
// game's colours, the same on every SDL. A 5-6-5 window's pixel is widened
// as the game widens.
rgb565::Rgb888 windowColourOf(std::uint32_t pixel, const SDL_PixelFormat* window);

// The depth to open the window at, for a display of this format: its own
// when it has 4 bytes a pixel, else 16 (SDL then converts, as always).
int windowDepth(const SDL_PixelFormat* display);

// Makes the conversion table for the window's format, when it needs one.
// The frame goes into it at the largest whole factor it holds, centred.
void preparePresent(SDL_Surface* window);

// The same, with the frame placed in this window as the display chose
// (gfx/FramePlacement): at a whole factor, or fitted (gfx/SharpScale).
void preparePresent(SDL_Surface* window, const FramePlacement& placement);

// Where frames go in this window: as prepared, or the largest whole factor.
FramePlacement placementIn(const SDL_Surface* window);

// What is shown over the game's frame without ever entering it (help pages,
// labels): painted in game coordinates onto a copy of the frame, so that the
// game's own frame, which the balls read, stays as the game drew it.
class FrameDecoration {
public:
    virtual ~FrameDecoration() = default;
    // False when there is nothing to paint: the frame then goes as it is, uncopied.
    virtual bool shown() const = 0;
    // Paints onto the copy, which has the frame's size and 16-bit format.
    virtual void paint(SDL_Surface* presented) const = 0;
};

// The decoration every later frame is presented with; nullptr for none.
void setFrameDecoration(const FrameDecoration* decoration);

// The window has lost what it showed (exposed by the display or a window
// manager): the next frame is sent whole, not only its changed rows.
void presentWholeNextFrame();

// Puts the frame into the window's surface and flips it onto the screen. A
// window larger than the frame shows it enlarged by the largest whole factor
// that fits, centred (gfx/FramePlacement), or fitted as prepared; the border
// is left as it is. Only the window pixels that show changed rows and columns
// are written and sent. When
// a decoration is shown, a copy of the frame painted by it goes instead.
void presentFrame(SDL_Surface* frame, SDL_Surface* window);

// The same for the frame alone, whatever decoration is set.
void presentPlainFrame(SDL_Surface* frame, SDL_Surface* window);

// The 16-bit image presentFrame last presented: the decorated copy, or the
// frame itself when nothing was shown over it; nullptr before any, and
// after preparePresent.
const SDL_Surface* lastPresentedImage();
