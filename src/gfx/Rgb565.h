#pragma once
// The game's pixel format: 16 bits, 5 of red, 6 of green, 5 of blue. The
// widening and narrowing here are exactly SDL_GetRGB's and SDL_MapRGB's for
// that format, so that the game's fast paths give the same pixels.
#include <SDL.h>

#include <cstdint>

namespace rgb565 {

constexpr std::uint32_t RedMask = 0xF800;
constexpr std::uint32_t GreenMask = 0x07E0;
constexpr std::uint32_t BlueMask = 0x001F;

inline bool isRgb565(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 2 && f->Rmask == RedMask && f->Gmask == GreenMask && f->Bmask == BlueMask;
}

constexpr int red(std::uint16_t pixel) { return pixel >> 11; }
constexpr int green(std::uint16_t pixel) { return (pixel >> 5) & 0x3F; }
constexpr int blue(std::uint16_t pixel) { return pixel & 0x1F; }

// A pixel from its three components, 5, 6 and 5 bits.
constexpr std::uint16_t packed(int red5, int green6, int blue5) {
    return static_cast<std::uint16_t>((red5 << 11) | (green6 << 5) | blue5);
}

// SDL_GetRGB: the top bits of the 8-bit value, the low bits filled from them.
template <int Bits>
constexpr int widened(int value) {
    constexpr int Loss = 8 - Bits;
    return (value << Loss) + (value >> (8 - (Loss << 1)));
}

// SDL_MapRGB: the top bits kept.
template <int Bits>
constexpr int narrowed(int value8) {
    return value8 >> (8 - Bits);
}

}  // namespace rgb565
