#pragma once
// Text on the presented image, in the overlays' three fonts, loaded once for
// every overlay. Positions are game pixels; y is the top of the line. Before
// the fonts are loaded (or when a sheet is missing) nothing is drawn and
// every text measures 0 wide, as a missing picture is simply not drawn.
#include "board/FontSheet.h"
#include "overlay/OverlayFont.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the three font sheets from the data tree (the working folder).
void loadOverlayFonts();

const OverlayFont& overlayFont(FontStyle style);

// Draws text with its left edge at x; returns the x after it.
int drawOverlayText(SDL_Surface* target, int x, int y, std::string_view text, std::uint16_t colour,
                    FontStyle style = FontStyle::Regular);

int overlayTextWidth(std::string_view text, FontStyle style = FontStyle::Regular);

int overlayLineHeight(FontStyle style = FontStyle::Regular);

// Draws text centred on centreX.
void drawCentredOverlayText(SDL_Surface* target, int centreX, int y, std::string_view text, std::uint16_t colour,
                            FontStyle style = FontStyle::Regular);

// Text broken into lines no wider than width, at the spaces; a word longer
// than a line keeps a line of its own.
std::vector<std::string> wrapOverlayText(std::string_view text, int width, FontStyle style = FontStyle::Regular);
std::vector<std::string> wrapText(std::string_view text, int width, const OverlayFont& font);

// Text cut to fit width: whole when it fits, else as many of its first
// characters as fit with "..." after them.
std::string fittedText(std::string_view text, int width, const OverlayFont& font);
