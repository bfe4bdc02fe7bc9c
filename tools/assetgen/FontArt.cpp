#include "FontArt.h"

#include "ArtText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace art {

namespace {

using namespace fontsheet;

// One green step of a 16-bit pixel on the 0..255 scale.
constexpr int LevelStep = 4;

// Text to be read: at one game pixel a screen pixel (the window's factor on
// a 1080p desktop) its capitals stand 10 pixels and its small letters 8,
// about a quarter and a fifth of a degree at 60 cm from a 24-inch screen.
// The titles larger; the board's small lettering at the pictures' own size.
constexpr int ReadingSize = 14;
constexpr int TitleSize = 18;
constexpr int SmallSize = 11;

TextStyle textStyleOf(FontStyle style) {
    switch (style) {
        case FontStyle::Regular: return TextStyle{Face::Sans, ReadingSize};
        case FontStyle::Bold: return TextStyle{Face::SansBold, ReadingSize};
        case FontStyle::Title: return TextStyle{Face::SansBold, TitleSize};
        case FontStyle::Small: return TextStyle{Face::Sans, SmallSize};
        case FontStyle::SmallBold: return TextStyle{Face::SansBold, SmallSize};
    }
    return TextStyle{Face::Sans, ReadingSize};
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "vorn-assetgen: %s\n", what.c_str());
    std::exit(1);
}

std::string characterText(int index) { return std::string(1, static_cast<char>(FirstCharacter + index)); }

// The widest a letter reaches right of its cell's edge, pen inset included.
int cellWidthOf(TextStyle text) {
    int width = 1;
    for (int i = 0; i < CharacterCount; ++i) {
        const GlyphMetrics glyph = glyphMetrics(text, static_cast<char>(FirstCharacter + i));
        if (glyph.leftOverhang > PenInset) fail("a letter reaches further left than the font sheet's pen inset");
        if (glyph.advance > LargestLevel) fail("a letter's advance does not fit the font sheet's advance row");
        const int rendered = textWidth(text, characterText(i));
        // Both the ink and the pen's end position must fit: with an inset of 2, an overhang of 1,
        // 10 pixels of ink and an advance of 8, the ink needs 11 and the pen 10, so 11 counts.
        width = std::max({width, PenInset - glyph.leftOverhang + rendered, PenInset + glyph.advance});
    }
    return width;
}

Rgb greyLevel(float coverage) {
    const int level = static_cast<int>(coverage * ComponentMax + 0.5f);
    return rgb(level, level, level);
}

void paintCell(Canvas& sheet, TextStyle text, int index, int cellWidth, int cellHeight) {
    const int left = (index % Columns) * cellWidth;
    const int top = (index / Columns) * cellHeight;
    const GlyphMetrics glyph = glyphMetrics(text, static_cast<char>(FirstCharacter + index));
    // Starting the ink its own overhang left of the pen puts every letter's pen exactly PenInset
    // into its cell.
    const Mask letter = textMask(text, characterText(index), left + PenInset - glyph.leftOverhang, top);
    for (int y = top; y < top + cellHeight; ++y) {
        for (int x = left; x < left + cellWidth; ++x) sheet.set(x, y, greyLevel(letter.at(x, y)));
    }
    // An advance of 7 becomes grey 28, a whole number of 16-bit green steps.
    const int advance = glyph.advance * LevelStep;
    sheet.set(index, Rows * cellHeight, rgb(advance, advance, advance));
}

}  // namespace

Canvas paintFontSheet(FontStyle style) {
    const TextStyle text = textStyleOf(style);
    const int cellWidth = cellWidthOf(text);
    const int cellHeight = textHeight(text);
    // Advances are indexed by character, one pixel each, so narrow cells must not make the sheet
    // narrower than CharacterCount.
    const int width = std::max(Columns * cellWidth, CharacterCount);
    Canvas sheet(width, Rows * cellHeight + AdvanceRows, rgb(0, 0, 0), true);
    for (int i = 0; i < CharacterCount; ++i) paintCell(sheet, text, i, cellWidth, cellHeight);
    return sheet;
}

}  // namespace art
