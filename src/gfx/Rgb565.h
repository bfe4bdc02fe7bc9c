#pragma once
// The game's pixel format: 16 bits, 5 of red, 6 of green, 5 of blue, and the
// game's own way between it and 8-bit components. The tints and the window
// both use it, so the colours do not depend on the SDL underneath: classic
// SDL 1.2 widens the same way in SDL_GetRGB but by bare shifting in its blits
// (white shows as 248), sdl12-compat rounds down (v * 255 / 31).
#include <SDL.h>

#include <cstdint>

namespace rgb565 {

constexpr std::uint32_t RedMask = 0xF800;
constexpr std::uint32_t GreenMask = 0x07E0;
constexpr std::uint32_t BlueMask = 0x001F;

inline bool isRgb565(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 2 && f->Rmask == RedMask && f->Gmask == GreenMask && f->Bmask == BlueMask;
}

inline bool isRgb565(const SDL_Surface* surface) { return isRgb565(surface->format); }

constexpr int red(std::uint16_t pixel) { return pixel >> 11; }
constexpr int green(std::uint16_t pixel) { return (pixel >> 5) & 0x3F; }
constexpr int blue(std::uint16_t pixel) { return pixel & 0x1F; }

// A pixel from its three components, 5, 6 and 5 bits.
constexpr std::uint16_t packed(int red5, int green6, int blue5) {
    return static_cast<std::uint16_t>((red5 << 11) | (green6 << 5) | blue5);
}

// Full-range widening by bit replication: the component's bits, then its top
// bits again below them, so that 0 stays 0 and 31 (63) becomes 255. It is
// SDL 1.2's SDL_GetRGB for this format, which the tints were made with.
template <int Bits>
constexpr int widened(int value) {
    constexpr int Loss = 8 - Bits;
    return (value << Loss) + (value >> (8 - (Loss << 1)));
}

struct Rgb888 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// The colour a 16-bit pixel stands for, each component widened to full range.
constexpr Rgb888 widenedColour(std::uint16_t pixel) {
    return Rgb888{static_cast<std::uint8_t>(widened<5>(red(pixel))),
                  static_cast<std::uint8_t>(widened<6>(green(pixel))),
                  static_cast<std::uint8_t>(widened<5>(blue(pixel)))};
}

// SDL_MapRGB: the top bits kept.
template <int Bits>
constexpr int narrowed(int value8) {
    return value8 >> (8 - Bits);
}

}  // namespace rgb565
