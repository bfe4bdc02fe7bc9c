// The overlays' lettering: letters land where the pen puts them, in the
// colour asked for, measure by their advances, and never write outside the
// target's clip rectangle or its pixels; the generated sheets hold every
// printable character. The panel under text: its frame and its shade.
#include "TestSupport.h"
#include "board/FontSheet.h"
#include "gfx/Rgb565.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayFont.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace fontsheet;

constexpr int CellWidth = 6;
constexpr int CellHeight = 8;
constexpr std::uint16_t White = 0xFFFF;
// Small, unequal values in the three fields, so an untouched pixel differs from black, from White
// and from a blend of the two.
constexpr std::uint16_t Ground = rgb565::packed(3, 7, 5);

SurfaceHandle surface565(int width, int height) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, rgb565::RedMask, rgb565::GreenMask,
                                              rgb565::BlueMask, 0));
}

// Returns a reference, so the same helper writes the test sheet and reads the results.
std::uint16_t& pixel(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// The green level as a sheet stores it: 6 bits in a 5-6-5 pixel.
std::uint16_t level(int value) { return rgb565::packed(0, value, 0); }

// The index serves twice: it picks the character's cell, counted row by row, and its column in the
// advance row.
int indexOf(char character) { return character - FirstCharacter; }

// A sheet of 6 x 8 cells: "A" is a 3 x 3 block at full coverage right of the
// pen, one row down, with a half-covered pixel beside it; "?" a single pixel
// at the pen; advances: "A" 4, " " 3, "?" 5.
SurfaceHandle testSheet() {
    // The cells come first and the advances below them, one pixel per character, so the sheet must
    // also be at least CharacterCount pixels wide.
    SurfaceHandle sheet = surface565(Columns * CellWidth, Rows * CellHeight + AdvanceRows);
    SDL_FillRect(sheet.get(), nullptr, 0);
    const int a = indexOf('A');
    // The pen stands PenInset columns inside the cell, which leaves room for ink to its left; a
    // pixel stored at this column lands exactly at the pen's x.
    const int left = (a % Columns) * CellWidth + PenInset;
    const int top = (a / Columns) * CellHeight + 1;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) pixel(sheet.get(), left + x, top + y) = level(LargestLevel);
    }
    pixel(sheet.get(), left + 3, top) = level(32);
    const int q = indexOf('?');
    pixel(sheet.get(), (q % Columns) * CellWidth + PenInset, (q / Columns) * CellHeight) = level(LargestLevel);
    // The first row below the cells. The green level here is a width in pixels, not a coverage.
    const int advanceRow = Rows * CellHeight;
    pixel(sheet.get(), a, advanceRow) = level(4);
    pixel(sheet.get(), indexOf(' '), advanceRow) = level(3);
    pixel(sheet.get(), q, advanceRow) = level(5);
    return sheet;
}

SurfaceHandle groundOf(int width, int height) {
    SurfaceHandle target = surface565(width, height);
    SDL_FillRect(target.get(), nullptr, Ground);
    return target;
}

TEST(OverlayFont, ALetterLandsRightOfThePenInTheColourAskedFor) {
    const SurfaceHandle sheet = testSheet();
    const OverlayFont font(sheet.get());
    ASSERT_TRUE(font.hasLetters());
    EXPECT_EQ(font.lineHeight(), CellHeight);
    SurfaceHandle target = groundOf(40, 30);
    // The return value is the pen after the text: 10 plus the advance of 4.
    EXPECT_EQ(font.draw(target.get(), 10, 20, "A", White), 14);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The block sits one row down in its cell, so a pen at y = 20 puts it on rows 21 to
            // 23.
            const bool block = x >= 10 && x < 13 && y >= 21 && y < 24;
            const bool half = x == 13 && y == 21;
            // Partial coverage blends the text colour with what is already on the target.
            // Comparing all 1,200 pixels also shows that the empty part of the cell leaves the
            // ground alone.
            const std::uint16_t expected = block ? White : half ? mixedColour(Ground, White, 32) : Ground;
            ASSERT_EQ(pixel(target.get(), x, y), expected) << x << ", " << y;
        }
    }
}

TEST(OverlayFont, TextMeasuresByItsAdvancesAndOddCharactersStandAsQuestionMarks) {
    const SurfaceHandle sheet = testSheet();
    const OverlayFont font(sheet.get());
    EXPECT_EQ(font.width(""), 0);
    EXPECT_EQ(font.width("A A"), 4 + 3 + 4);
    // Neither character is printable, so each measures as "?", 5 pixels. Where char is signed,
    // \x80 is negative and falls below the first character instead of above the last, so both ends
    // of the range matter.
    EXPECT_EQ(font.width("\x80\n"), 5 + 5);
    SurfaceHandle target = groundOf(20, 20);
    font.draw(target.get(), 4, 2, "\t", White);
    // The sheet's "?" has its single pixel right at the pen, so a tab drawn at (4, 2) marks that
    // very pixel.
    EXPECT_EQ(pixel(target.get(), 4, 2), White);
}

// The target is a window into a larger block whose edges must stay as they
// were, however far the text runs over the target's edges or clip rectangle.
TEST(OverlayFont, NothingIsWrittenOutsideTheTargetOrItsClipRectangle) {
    const SurfaceHandle sheet = testSheet();
    const OverlayFont font(sheet.get());
    constexpr int Width = 12;
    constexpr int Height = 10;
    constexpr int Guard = 8;
    // The target's pitch is that of the whole block, 28 pixels or 56 bytes, so a write past its
    // right edge lands in the guard columns and not in the target's next row.
    constexpr int Pitch = (Width + 2 * Guard) * 2;
    std::vector<std::uint16_t> block(static_cast<std::size_t>((Width + 2 * Guard) * (Height + 2 * Guard)), Ground);
    // Eight guard rows and eight guard columns in: 8 * 28 + 8 = 232 values from the start.
    std::uint16_t* corner = block.data() + Guard * (Width + 2 * Guard) + Guard;
    SurfaceHandle target(SDL_CreateRGBSurfaceFrom(corner, Width, Height, 16, Pitch, rgb565::RedMask, rgb565::GreenMask,
                                                  rgb565::BlueMask, 0));
    const std::vector<std::uint16_t> before = block;
    // These pens push the text over each of the four edges. The last row, 9, puts the letters on
    // rows 10 to 12, wholly below a target 10 rows high.
    for (const int x : {-6, -2, 9, 11}) {
        for (const int y : {-3, -1, 8, 9}) font.draw(target.get(), x, y, "AAA", White);
    }
    for (int y = 0; y < Height + 2 * Guard; ++y) {
        for (int x = 0; x < Width + 2 * Guard; ++x) {
            const bool inside = x >= Guard && x < Guard + Width && y >= Guard && y < Guard + Height;
            const std::size_t at = static_cast<std::size_t>(y * (Width + 2 * Guard) + x);
            // Pixels inside may well have been inked; only the guard is compared.
            if (inside) continue;
            ASSERT_EQ(block[at], before[at]) << "outside the target at " << x << ", " << y;
        }
    }
    // SDL_FillRect obeys the clip rectangle, so the ground must be restored before the clip is
    // set, or the ink outside it would remain and fail the check below.
    SDL_FillRect(target.get(), nullptr, Ground);
    SDL_Rect clip{3, 2, 4, 4};
    SDL_SetClipRect(target.get(), &clip);
    // The first "A" covers columns 2 to 4 and rows 1 to 3, so the clip cuts off its left column
    // and its top row.
    font.draw(target.get(), 2, 0, "AA", White);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool inClip = x >= 3 && x < 7 && y >= 2 && y < 6;
            if (inClip) continue;
            ASSERT_EQ(pixel(target.get(), x, y), Ground) << "outside the clip at " << x << ", " << y;
        }
    }
    // The letter is trimmed, not dropped: its part inside the clip is still drawn.
    EXPECT_EQ(pixel(target.get(), 3, 2), White);
}

TEST(OverlayFont, ASheetTooSmallOrMissingGivesAFontThatDrawsNothing) {
    // One pixel too narrow to hold an advance for every character.
    const SurfaceHandle tiny = surface565(CharacterCount - 1, 20);
    SurfaceHandle target = groundOf(8, 8);
    // Three ways to a font without letters: none given, a sheet too small and a file that isn't
    // there. Measuring and drawing must still work on all of them.
    for (const OverlayFont& font : {OverlayFont(), OverlayFont(tiny.get()), OverlayFont::load("no/such/font.bmp")}) {
        EXPECT_FALSE(font.hasLetters());
        EXPECT_EQ(font.width("ABC"), 0);
        font.draw(target.get(), 0, 0, "ABC", White);
        EXPECT_EQ(pixel(target.get(), 1, 1), Ground);
    }
}

// The rows a letter inks at least half of a pixel of, drawn alone.
int inkedRows(const OverlayFont& font, char letter) {
    SurfaceHandle target = groundOf(40, 40);
    font.draw(target.get(), 10, 0, std::string(1, letter), White);
    constexpr std::uint16_t HalfInk = rgb565::packed(16, 32, 16);
    int rows = 0;
    for (int y = 0; y < 40; ++y) {
        bool inked = false;
        for (int x = 0; x < 40; ++x)
            inked = inked || rgb565::green(pixel(target.get(), x, y)) >= rgb565::green(HalfInk);
        rows += inked ? 1 : 0;
    }
    return rows;
}

TEST(OverlayFont, TheGeneratedSheetsHoldEveryPrintableCharacter) {
    for (const FontStyle style : FontStyles) {
        const OverlayFont font = OverlayFont::load(dataPath(fontSheetPath(style)).c_str());
        ASSERT_TRUE(font.hasLetters()) << fontSheetPath(style);
        for (int code = FirstCharacter; code <= LastCharacter; ++code) {
            EXPECT_GT(font.width(std::string(1, static_cast<char>(code))), 0) << fontSheetPath(style) << " " << code;
        }
        EXPECT_LT(font.width("i"), font.width("W"));
    }
}

// Text to be read stands large enough at one game pixel a screen pixel (a
// 1080p desktop): capitals of 10 pixels and small letters of 8, a quarter
// and a fifth of a degree at 60 cm from a 24-inch screen. Its lines still
// fit the frame's panels; titles stand larger, and the board's own small
// lettering, kept at its pictures' size, smaller.
TEST(OverlayFont, TextToBeReadStandsLargeEnough) {
    const auto font = [](FontStyle style) { return OverlayFont::load(dataPath(fontSheetPath(style)).c_str()); };
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        EXPECT_GE(inkedRows(font(style), 'H'), 10) << fontSheetPath(style);
        EXPECT_GE(inkedRows(font(style), 'x'), 8) << fontSheetPath(style);
        EXPECT_LE(font(style).lineHeight(), 18) << fontSheetPath(style);
    }
    EXPECT_GT(inkedRows(font(FontStyle::Title), 'H'), inkedRows(font(FontStyle::Regular), 'H'));
    EXPECT_LT(font(FontStyle::Small).lineHeight(), font(FontStyle::Regular).lineHeight());
    EXPECT_LT(font(FontStyle::SmallBold).lineHeight(), font(FontStyle::Bold).lineHeight());
}

TEST(OverlayFont, AGeneratedLetterInksOnlyItsOwnCell) {
    const OverlayFont font = OverlayFont::load(dataPath(fontSheetPath(FontStyle::Regular)).c_str());
    SurfaceHandle target = groundOf(40, 30);
    font.draw(target.get(), 10, 5, "W", White);
    int inked = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (pixel(target.get(), x, y) == Ground) continue;
            ++inked;
            // Ink may reach PenInset columns left of the pen and as many past the advance, since a
            // cell has that margin around its letter.
            EXPECT_GE(x, 10 - PenInset);
            EXPECT_LT(x, 10 + font.width("W") + PenInset);
            EXPECT_GE(y, 5);
            EXPECT_LT(y, 5 + font.lineHeight());
        }
    }
    // Without this, a letter that drew nothing would pass the loop above.
    EXPECT_GT(inked, 10);
}

TEST(OverlayText, WrapsAtSpacesWithinTheWidth) {
    const OverlayFont font = OverlayFont::load(dataPath(fontSheetPath(FontStyle::Regular)).c_str());
    const std::string text =
        "Plus balls belong in the left bin, minus balls in the right one; a ball in the "
        "wrong bin costs its value.";
    // A break takes the place of one space, so joining the lines with single spaces must give back
    // the text with no word lost or doubled.
    const std::vector<std::string> lines = wrapText(text, 150, font);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(font.width(line), 150) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // A word wider than the limit is neither split nor dropped; it gets a line that overruns the
    // width.
    EXPECT_EQ(wrapText("unbreakable", 5, font), std::vector<std::string>{"unbreakable"});
    // Spaces alone give no lines at all, not one empty line.
    EXPECT_TRUE(wrapText("   ", 100, font).empty());
}

TEST(OverlayPanel, ShadesEveryColourAsTheMixDoes) {
    // The counter is an int because a 16-bit one would wrap from 65,535 to 0 and the loop would
    // never end.
    for (int value = 0; value <= 0xFFFF; ++value) {
        const auto pixel = static_cast<std::uint16_t>(value);
        ASSERT_EQ(shadedPixel(pixel), mixedColour(pixel, overlaycolour::Shade, PanelShadeLevel)) << value;
    }
}

// A 6 x 5 panel at (2, 1) on a 10 x 8 target clipped to its first columns:
// two rings of frame, the inside shaded, nothing outside the area or the clip.
TEST(OverlayPanel, FramesAndShadesItsAreaWithinTheClip) {
    // The clip leaves the panel whole at 10, cuts its right frame column at 7 and its inside at 5,
    // leaves just the left frame column at 3 and misses the panel at 1.
    for (const int clipWidth : {10, 7, 5, 3, 1}) {
        SurfaceHandle target = groundOf(10, 8);
        SDL_Rect clip{0, 0, static_cast<Uint16>(clipWidth), 8};
        SDL_SetClipRect(target.get(), &clip);
        drawOverlayPanel(target.get(), makeRect(2, 1, 6, 5));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inArea = x >= 2 && x < 8 && y >= 1 && y < 6 && x < clipWidth;
                // The distance to the nearest panel edge, whose last column is 7 and last row 5:
                // (2, 3) gives 0, (3, 2) gives 1 and (4, 3) gives 2, which is shaded. It is
                // measured from the panel, not the clip, so a cut side gets no frame of its own.
                const int ring = std::min({x - 2, y - 1, 7 - x, 5 - y});
                std::uint16_t expected = Ground;
                if (inArea) {
                    expected = ring == 0   ? overlaycolour::Frame
                               : ring == 1 ? overlaycolour::FrameDeep
                                           : shadedPixel(Ground);
                }
                ASSERT_EQ(pixel(target.get(), x, y), expected) << x << ", " << y << ", clip " << clipWidth;
            }
        }
    }
}

}  // namespace
