#pragma once
// Text as masks, rasterised by SDL_ttf from the DejaVu fonts installed with
// the system. The same font files and sizes give the same pixels every run.
#include "ArtShapes.h"

#include <string>

namespace art {

enum class Face {
    Sans,
    SansBold,
    Condensed,
    CondensedBold,
    Mono,
    MonoBold,
    Serif,
    SerifBold,
};

struct TextStyle {
    Face face = Face::Sans;
    int size = 12;  // points at 72 dpi, that is pixels of the em
};

int textWidth(TextStyle style, const std::string& utf8);
int textHeight(TextStyle style);
// The distance from a line's top to its baseline.
int textAscent(TextStyle style);

// One character's own measures, as the pen meets it.
struct GlyphMetrics {
    int advance = 0;       // how far the pen moves on
    int leftOverhang = 0;  // how far the letter reaches left of the pen
};

GlyphMetrics glyphMetrics(TextStyle style, char character);

// The text's coverage with the top-left corner of its line box at (x, y).
Mask textMask(TextStyle style, const std::string& utf8, int x, int y);
// The same, centred horizontally on centreX.
Mask centredTextMask(TextStyle style, const std::string& utf8, int centreX, int y);

}  // namespace art
