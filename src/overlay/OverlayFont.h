#pragma once
// One font of the overlays: a sheet of grey letters (board/FontSheet.h) read
// once into coverage levels, drawn in any colour onto 16-bit 5-6-5 surfaces.
#include "board/FontSheet.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OverlayFont {
public:
    // A font with no letters: it draws nothing and measures every text as 0 wide.
    OverlayFont() = default;
    // Reads the sheet's cells and advances; a sheet too small to hold them
    // gives a font with no letters. The sheet itself is not kept.
    explicit OverlayFont(const SDL_Surface* sheet);

    // The sheet at path in the data tree; no letters when it cannot be loaded.
    static OverlayFont load(const char* path);

    bool hasLetters() const { return cellHeight_ > 0; }
    // The height of a line: letters with their ascenders and descenders.
    int lineHeight() const { return cellHeight_; }
    // How far the pen moves over text.
    int width(std::string_view text) const;
    // Draws text with the pen starting at x and the line's top at y, inside
    // the target's clip rectangle; a character outside the sheet is drawn as
    // '?'. Returns the pen's x after the text. Only 5-6-5 targets are drawn on.
    int draw(SDL_Surface* target, int x, int y, std::string_view text, std::uint16_t colour) const;

private:
    // The part of a cell that a letter inks, from (left, top) to (right,
    // bottom) excluded; empty for a space.
    struct InkBox {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    static int indexOf(char character);
    void findInk(int index);
    std::uint8_t level(int x, int y) const { return levels_[static_cast<std::size_t>(y * sheetWidth_ + x)]; }
    void drawLetter(SDL_Surface* target, int penX, int y, int index, std::uint16_t colour) const;

    int sheetWidth_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    // Coverage 0..LargestLevel of each pixel of the sheet's cells.
    std::vector<std::uint8_t> levels_;
    std::array<std::uint8_t, fontsheet::CharacterCount> advances_{};
    std::array<InkBox, fontsheet::CharacterCount> ink_{};
};
