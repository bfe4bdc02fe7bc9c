#pragma once
// The overlays' lettering: a picture per font, holding the printable ASCII
// characters in a grid of equal cells, drawn by the asset generator and read
// by the game from this one description.
//
// A cell holds its character as grey levels (the green level, 0 to 63, is how
// much of the pixel the letter covers), with the pen's starting point
// PenInset pixels in from the cell's left edge, so that a letter may reach a
// little to the left of it. One row of pixels below the cells gives each
// character's advance (how far the pen moves on) as the green level of the
// pixel in the character's column: character c at x = c - FirstCharacter.
#include <array>

namespace fontsheet {

constexpr int FirstCharacter = 32;  // ' '
constexpr int LastCharacter = 126;  // '~'
constexpr int CharacterCount = LastCharacter - FirstCharacter + 1;
constexpr int Columns = 16;
constexpr int Rows = (CharacterCount + Columns - 1) / Columns;
constexpr int PenInset = 2;
// The advance row below the cells; a sheet is at least CharacterCount wide.
constexpr int AdvanceRows = 1;
// The green level of a 16-bit pixel, 6 bits: full coverage, and the longest advance.
constexpr int LargestLevel = 63;

}  // namespace fontsheet

// The fonts: text to be read (help, cards, signs, hints) and its bold, the
// titles, and the board's own small lettering and its bold, for the tags
// that stand on the board and the words put right on its pictures, which
// keep the size of the pictures' lettering.
enum class FontStyle { Regular, Bold, Title, Small, SmallBold };
constexpr int FontStyleCount = 5;
constexpr std::array<FontStyle, FontStyleCount> FontStyles{FontStyle::Regular, FontStyle::Bold, FontStyle::Title,
                                                           FontStyle::Small, FontStyle::SmallBold};

constexpr std::array<const char*, FontStyleCount> FontSheetPaths{
    "sprites/overlay/font.bmp",      "sprites/overlay/fontbold.bmp",      "sprites/overlay/fonttitle.bmp",
    "sprites/overlay/fontsmall.bmp", "sprites/overlay/fontsmallbold.bmp",
};

constexpr const char* fontSheetPath(FontStyle style) { return FontSheetPaths[static_cast<int>(style)]; }
