/*
 * Holds one font per style and passes drawing and measuring on to it, so callers name a style and
 * never handle a sheet. Wrapping and cutting go by the widths the font reports, not by counting
 * characters.
 */
#include "overlay/OverlayText.h"

#include "base/AssetList.h"

#include <array>

namespace {

// Indexed by the style's own number without a check, so the FontStyle values must stay below
// FontStyleCount.
std::array<OverlayFont, FontStyleCount> fonts;

}  // namespace

// Walks the same FontStyles as loadOverlayFonts, so a style added there is both listed and loaded.
void addOverlayAssets(AssetPaths& paths) {
    for (const FontStyle style : FontStyles) paths.push_back(fontSheetPath(style));
}

void loadOverlayFonts() {
    for (const FontStyle style : FontStyles)
        fonts[static_cast<std::size_t>(style)] = OverlayFont::load(fontSheetPath(style));
}

const OverlayFont& overlayFont(FontStyle style) { return fonts[static_cast<std::size_t>(style)]; }

int drawOverlayText(SDL_Surface* target, int x, int y, std::string_view text, std::uint16_t colour, FontStyle style) {
    return overlayFont(style).draw(target, x, y, text, colour);
}

int overlayTextWidth(std::string_view text, FontStyle style) { return overlayFont(style).width(text); }

int overlayLineHeight(FontStyle style) { return overlayFont(style).lineHeight(); }

void drawCentredOverlayText(SDL_Surface* target, int centreX, int y, std::string_view text, std::uint16_t colour,
                            FontStyle style) {
    // The half is rounded down: a text 81 wide centred on 320 starts at 280.
    drawOverlayText(target, centreX - overlayTextWidth(text, style) / 2, y, text, colour, style);
}

std::vector<std::string> wrapOverlayText(std::string_view text, int width, FontStyle style) {
    return wrapText(text, width, overlayFont(style));
}

std::vector<std::string> wrapText(std::string_view text, int width, const OverlayFont& font) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // Steps over the space; after the last word this passes the text's end, which stops the
        // loop.
        start = end + 1;
        // Leading or doubled spaces give empty words; skipping them leaves single spaces between
        // words.
        if (word.empty()) continue;
        const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The test for an empty line lets an overlong word start a line; without it an empty line
        // would be pushed before that word.
        if (!line.empty() && font.width(longer) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string fittedText(std::string_view text, int width, const OverlayFont& font) {
    if (font.width(text) <= width) return std::string(text);
    constexpr std::string_view Cut = "...";
    // Characters go from the end until the rest fits together with the dots; when none fits, the
    // dots are returned alone.
    std::string kept(text);
    while (!kept.empty() && font.width(kept) + font.width(Cut) > width) kept.pop_back();
    return kept + std::string(Cut);
}
