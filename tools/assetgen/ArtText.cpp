/*
 * Measures text and turns it into masks through SDL_ttf. Fonts come from fontFor, which starts the
 * library on first use, opens a font when a face and size are first asked for and then reuses it,
 * so callers need no set-up. Failing to start, open a font or render ends the tool, while failed
 * glyph metrics come back as zeros.
 */
#include "ArtText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace art {

namespace {

const char* const FontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr float AlphaMax = 255.0f;

const char* fileOf(Face face) {
    switch (face) {
        case Face::Sans: return "DejaVuSans.ttf";
        case Face::SansBold: return "DejaVuSans-Bold.ttf";
        case Face::Condensed: return "DejaVuSansCondensed.ttf";
        case Face::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
        case Face::Mono: return "DejaVuSansMono.ttf";
        case Face::MonoBold: return "DejaVuSansMono-Bold.ttf";
        case Face::Serif: return "DejaVuSerif.ttf";
        case Face::SerifBold: return "DejaVuSerif-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "vorn-assetgen: %s\n", what.c_str());
    std::exit(1);
}

// The open fonts, one per face and size, for the whole run of the tool.
class FontShelf {
public:
    FontShelf() {
        if (TTF_Init() != 0) fail(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    ~FontShelf() {
        // Fonts must be closed before TTF_Quit, as they belong to the library it shuts down.
        for (auto& entry : fonts_) TTF_CloseFont(entry.second);
        TTF_Quit();
    }
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    // The shelf keeps ownership of the returned font, so callers must not close it.
    TTF_Font* font(TextStyle style) {
        const auto key = std::make_pair(static_cast<int>(style.face), style.size);
        const auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        const std::string path = std::string(FontFolder) + fileOf(style.face);
        TTF_Font* opened = TTF_OpenFont(path.c_str(), style.size);
        if (opened == nullptr) fail("cannot open the font " + path + " (package fonts-dejavu-core)");
        TTF_SetFontKerning(opened, 1);
        fonts_[key] = opened;
        return opened;
    }

private:
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

TTF_Font* fontFor(TextStyle style) {
    // Built on the first call and destroyed at normal program exit, so a run that uses no text
    // never starts SDL_ttf.
    static FontShelf shelf;
    return shelf.font(style);
}

// Coverage of one pixel of SDL_ttf's blended rendering: its alpha.
float alphaAt(const SDL_Surface* surface, int x, int y) {
    // Steps by pitch because a surface's rows may be padded. The memcpy reads the 32-bit pixel
    // without relying on its alignment.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    return static_cast<float>((pixel & surface->format->Amask) >> surface->format->Ashift) / AlphaMax;
}

}  // namespace

int textWidth(TextStyle style, const std::string& utf8) {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(fontFor(style), utf8.c_str(), &width, &height);
    return width;
}

int textHeight(TextStyle style) { return TTF_FontHeight(fontFor(style)); }

int textAscent(TextStyle style) { return TTF_FontAscent(fontFor(style)); }

GlyphMetrics glyphMetrics(TextStyle style, char character) {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    // Going through unsigned char keeps a byte above 127 in 128..255: where char is signed, 0xE9
    // would otherwise turn into 65513 instead of 233.
    const auto code = static_cast<Uint16>(static_cast<unsigned char>(character));
    if (TTF_GlyphMetrics(fontFor(style), code, &minX, &maxX, &minY, &maxY, &advance) != 0) return GlyphMetrics{};
    // Only a glyph that starts left of the pen has an overhang: a minX of -2 gives 2, a minX of 1
    // gives 0.
    return GlyphMetrics{advance, minX < 0 ? -minX : 0};
}

Mask textMask(TextStyle style, const std::string& utf8, int x, int y) {
    // Empty text skips rendering, where a null surface would end the tool, and gives a mask
    // without pixels.
    if (utf8.empty()) return Mask(Bounds{x, y, 0, 0});
    const SDL_Color white{255, 255, 255, 0};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(fontFor(style), utf8.c_str(), white);
    if (rendered == nullptr) fail(std::string("cannot render text: ") + TTF_GetError());
    Mask mask(Bounds{x, y, rendered->w, rendered->h});
    for (int ry = 0; ry < rendered->h; ++ry) {
        for (int rx = 0; rx < rendered->w; ++rx) mask.set(x + rx, y + ry, alphaAt(rendered, rx, ry));
    }
    SDL_FreeSurface(rendered);
    return mask;
}

// The halving drops any odd pixel: a text 15 wide centred on 100 starts at 93.
Mask centredTextMask(TextStyle style, const std::string& utf8, int centreX, int y) {
    return textMask(style, utf8, centreX - textWidth(style, utf8) / 2, y);
}

}  // namespace art
