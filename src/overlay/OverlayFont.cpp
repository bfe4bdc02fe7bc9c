/*
 * Turns a picture of letters into coverage levels and blends text from them. The constructor
 * copies levels and advances out of the sheet, then findInk notes the inked part of each cell so
 * that drawLetter visits no more than that. The constructor's early returns all come before
 * cellHeight_ is set, which is what leaves hasLetters() false. width and draw add up the same
 * advances, so measured and drawn text agree.
 */
#include "overlay/OverlayFont.h"

#include "gfx/Picture.h"
#include "gfx/Pixels.h"
#include "gfx/Rgb565.h"
#include "gfx/SurfaceHandle.h"
#include "overlay/OverlayColours.h"

#include <algorithm>

namespace {

using namespace fontsheet;

constexpr char Replacement = '?';
constexpr int EightBitLoss = 2;  // 8-bit green to the sheet's 6-bit level

// The sheet's level at a pixel: its green, narrowed back to 6 bits.
std::uint8_t sheetLevel(const SDL_Surface* sheet, int x, int y) {
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    SDL_GetRGB(getPixel(sheet, x, y), sheet->format, &red, &green, &blue);
    return static_cast<std::uint8_t>(green >> EightBitLoss);
}

}  // namespace

OverlayFont::OverlayFont(const SDL_Surface* sheet) {
    // The row of advances holds one pixel for each character, so the sheet must be at least
    // CharacterCount wide, besides having rows left for the cells.
    if (sheet == nullptr || sheet->w < CharacterCount || sheet->h <= AdvanceRows) return;
    const int cellWidth = sheet->w / Columns;
    const int cellHeight = (sheet->h - AdvanceRows) / Rows;
    if (cellWidth <= PenInset || cellHeight <= 0) return;
    // SDL_LockSurface takes a non-const surface; the pixels are only read.
    SDL_Surface* readable = const_cast<SDL_Surface*>(sheet);
    const bool lock = SDL_MUSTLOCK(readable) != 0;
    if (lock && SDL_LockSurface(readable) != 0) return;
    sheetWidth_ = sheet->w;
    levels_.resize(static_cast<std::size_t>(sheetWidth_ * Rows * cellHeight));
    for (int y = 0; y < Rows * cellHeight; ++y) {
        for (int x = 0; x < sheetWidth_; ++x)
            levels_[static_cast<std::size_t>(y * sheetWidth_ + x)] = sheetLevel(sheet, x, y);
    }
    // Pixel i of the row just under the cells carries character i's advance as a level.
    for (int i = 0; i < CharacterCount; ++i)
        advances_[static_cast<std::size_t>(i)] = sheetLevel(sheet, i, Rows * cellHeight);
    if (lock) SDL_UnlockSurface(readable);
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    // findInk reads the cell size and levels_, so both have to be in place by now.
    for (int i = 0; i < CharacterCount; ++i) findInk(i);
}

void OverlayFont::findInk(int index) {
    const int cellX = (index % Columns) * cellWidth_;
    const int cellY = (index / Columns) * cellHeight_;
    // The box starts inside out, so the first inked pixel sets all four sides; a cell with no ink
    // keeps left beyond right, and drawLetter's loops then do not run.
    InkBox box{cellWidth_, cellHeight_, 0, 0};
    for (int y = 0; y < cellHeight_; ++y) {
        for (int x = 0; x < cellWidth_; ++x) {
            if (level(cellX + x, cellY + y) == 0) continue;
            box = InkBox{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                         std::max(box.bottom, y + 1)};
        }
    }
    ink_[static_cast<std::size_t>(index)] = box;
}

OverlayFont OverlayFont::load(const char* path) {
    const SurfaceHandle sheet(loadPicture(path));
    return OverlayFont(sheet.get());
}

int OverlayFont::indexOf(char character) {
    const int code = static_cast<unsigned char>(character);
    const int shown = code >= FirstCharacter && code <= LastCharacter ? code : Replacement;
    return shown - FirstCharacter;
}

int OverlayFont::width(std::string_view text) const {
    if (!hasLetters()) return 0;
    int total = 0;
    for (const char character : text) total += advances_[static_cast<std::size_t>(indexOf(character))];
    return total;
}

int OverlayFont::draw(SDL_Surface* target, int x, int y, std::string_view text, std::uint16_t colour) const {
    // The pen's end is returned even when nothing can be drawn, so a caller's layout does not
    // depend on the target.
    if (target == nullptr || !hasLetters() || !rgb565::isRgb565(target)) return x + width(text);
    const bool lock = SDL_MUSTLOCK(target) != 0;
    if (lock && SDL_LockSurface(target) != 0) return x + width(text);
    int pen = x;
    for (const char character : text) {
        const int index = indexOf(character);
        drawLetter(target, pen, y, index, colour);
        pen += advances_[static_cast<std::size_t>(index)];
    }
    if (lock) SDL_UnlockSurface(target);
    return pen;
}

// The letter's cell laid with its pen point at (penX, y), its inked part
// clipped to the target's clip rectangle. The target is 5-6-5: its rows are
// written as they are.
void OverlayFont::drawLetter(SDL_Surface* target, int penX, int y, int index, std::uint16_t colour) const {
    const SDL_Rect& clip = target->clip_rect;
    const InkBox& ink = ink_[static_cast<std::size_t>(index)];
    const int cellX = (index % Columns) * cellWidth_;
    const int cellY = (index / Columns) * cellHeight_;
    const int left = penX - PenInset;
    // The clip rectangle is moved into cell coordinates: with clip.x 0 and left -3, columns start
    // at 3 or later. If nothing remains, the start is not below the end and no pixel is touched.
    const int fromX = std::max(ink.left, clip.x - left);
    const int toX = std::min(ink.right, clip.x + clip.w - left);
    const int fromY = std::max(ink.top, clip.y - y);
    const int toY = std::min(ink.bottom, clip.y + clip.h - y);
    for (int cy = fromY; cy < toY; ++cy) {
        auto* row =
            reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(target->pixels) + (y + cy) * target->pitch);
        for (int cx = fromX; cx < toX; ++cx) {
            const int cover = level(cellX + cx, cellY + cy);
            if (cover != 0) row[left + cx] = mixedColour(row[left + cx], colour, cover);
        }
    }
}
