/*
 * Reads and writes a pixel's raw value in the surface's own format, for 1 to 4 bytes a pixel. The
 * two functions mirror each other case by case, so a value read can be written back unchanged.
 * Neither locks the surface; the caller does that where it is needed.
 */
#include "gfx/Pixels.h"

#include <cstring>

namespace {

// Rows are a pitch apart, which may exceed the visible width: with a pitch of 800 and 2 bytes a
// pixel, (3, 2) lies at byte 1606.
std::uint8_t* pixelAddress(const SDL_Surface* surface, int x, int y) {
    return static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
}

}  // namespace

std::uint32_t getPixel(const SDL_Surface* surface, int x, int y) {
    const std::uint8_t* p = pixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
        case 1: return *p;
        case 2: {
            std::uint16_t word;
            // Copying the bytes avoids relying on the address being aligned for a 16-bit read.
            std::memcpy(&word, p, sizeof word);
            return word;
        }
        case 3:
            // Three bytes, the first one lowest, whatever the machine's byte order.
            return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16;
        case 4: {
            std::uint32_t word;
            std::memcpy(&word, p, sizeof word);
            return word;
        }
        default: return 0;
    }
}

void putPixel(SDL_Surface* surface, int x, int y, std::uint32_t pixel) {
    std::uint8_t* p = pixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
        case 1: *p = static_cast<std::uint8_t>(pixel); break;
        case 2: {
            const auto word = static_cast<std::uint16_t>(pixel);
            std::memcpy(p, &word, sizeof word);
            break;
        }
        case 3:
            // Lowest byte first, as getPixel expects: 0x112233 is stored as 33, 22, 11.
            p[0] = static_cast<std::uint8_t>(pixel);
            p[1] = static_cast<std::uint8_t>(pixel >> 8);
            p[2] = static_cast<std::uint8_t>(pixel >> 16);
            break;
        case 4: std::memcpy(p, &pixel, sizeof pixel); break;
        default: break;
    }
}
