#pragma once
// The strokes that marks on the board are made of: outlines, dashed
// outlines, shaded boxes, chevrons and word tags, painted onto the
// presented copy of a frame (game pixels, 16-bit 5-6-5), each pixel moved
// towards the stroke's colour by a level of the font sheets' 0 to 63, so
// that the board still shows through a faint one. Everything is clipped to
// the target's clip rectangle.
#include "gfx/Rect.h"
#include "overlay/OverlayText.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>

// A stroke drawn fully over what lies under it.
constexpr int SolidLevel = fontsheet::LargestLevel;

class MarkPainter {
public:
    // Locks the target for the painter's life when it must be locked; a
    // target that is not 5-6-5 is left alone.
    explicit MarkPainter(SDL_Surface* target);
    ~MarkPainter();
    MarkPainter(const MarkPainter&) = delete;
    MarkPainter& operator=(const MarkPainter&) = delete;

    void pixel(int x, int y, std::uint16_t colour, int level);
    // Only where the pixel is dark (a wall of the board): the tracks keep their look.
    void darkPixel(int x, int y, std::uint16_t colour, int level);
    void fill(Rect box, std::uint16_t colour, int level);
    // A frame `thickness` pixels wide just inside the box.
    void outline(Rect box, std::uint16_t colour, int level, int thickness = 1);
    void outlineOnDark(Rect box, std::uint16_t colour, int level);
    // Dashes of `dash` pixels and gaps as long, round the box's edge.
    void dashedOutline(Rect box, std::uint16_t colour, int level, int dash);
    // A "v" two pixels thick, its point at (centreX, top + height - 1).
    void chevronDown(int centreX, int top, int halfWidth, int height, std::uint16_t colour, int level);
    // A small "x" of two strokes through the square's corners.
    void cross(Rect square, std::uint16_t colour, int level);

    bool usable() const { return target_ != nullptr; }

private:
    bool inside(int x, int y) const;

    SDL_Surface* target_ = nullptr;
    bool locked_ = false;
};

// A word on a small shaded tag, centred on (centreX, centreY): the board's
// own words for what just happened there ("lost", "hit") and its signs
// ("FULL"). Kept inside the screen. Painted after any MarkPainter on the
// same target is gone (the text draws through its own lock).
void paintWordTag(SDL_Surface* target, int centreX, int centreY, std::string_view word, std::uint16_t colour,
                  FontStyle style = FontStyle::SmallBold);
// The tag's box for that word there, as paintWordTag lays it.
Rect wordTagBox(int centreX, int centreY, std::string_view word, FontStyle style = FontStyle::SmallBold);
