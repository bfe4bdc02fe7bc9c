#include "gfx/Present.h"

#include "gfx/Rgb565.h"
#include "gfx/SurfaceCopy.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int GameDepth = 16;
constexpr int ConvertedBytesPerPixel = 4;
constexpr int ValueSide = 256;
constexpr int Values565 = ValueSide * ValueSide;

// The window's pixel for each 16-bit value; empty when frames go as they are.
std::vector<std::uint32_t> windowPixels;

using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Every 16-bit value, once, drawn by SDL into a surface of the window's format.
std::vector<std::uint32_t> conversionTable(const SDL_PixelFormat* window) {
    SurfaceHandle values(SDL_CreateRGBSurface(SDL_SWSURFACE, ValueSide, ValueSide, GameDepth, rgb565::RedMask,
                                              rgb565::GreenMask, rgb565::BlueMask, 0),
                         SDL_FreeSurface);
    SurfaceHandle converted(SDL_CreateRGBSurface(SDL_SWSURFACE, ValueSide, ValueSide, window->BitsPerPixel,
                                                 window->Rmask, window->Gmask, window->Bmask, window->Amask),
                            SDL_FreeSurface);
    if (!values || !converted) return {};
    for (int y = 0; y < ValueSide; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(values->pixels) + y * values->pitch);
        for (int x = 0; x < ValueSide; ++x) row[x] = static_cast<std::uint16_t>(y * ValueSide + x);
    }
    if (SDL_BlitSurface(values.get(), nullptr, converted.get(), nullptr) != 0) return {};
    std::vector<std::uint32_t> table(Values565);
    for (int y = 0; y < ValueSide; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(converted->pixels) + y * converted->pitch);
        for (int x = 0; x < ValueSide; ++x) table[static_cast<std::size_t>(y * ValueSide + x)] = row[x];
    }
    return table;
}

void convertFrame(const SDL_Surface* frame, SDL_Surface* window) {
    for (int y = 0; y < frame->h; ++y) {
        const auto* from =
            reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(window->pixels) + y * window->pitch);
        for (int x = 0; x < frame->w; ++x) to[x] = windowPixels[from[x]];
    }
}

bool converts(const SDL_Surface* frame, const SDL_Surface* window) {
    return !windowPixels.empty() && rgb565::isRgb565(frame) && window->format->BytesPerPixel == ConvertedBytesPerPixel &&
           frame->w <= window->w && frame->h <= window->h;
}

}  // namespace

int windowDepth(const SDL_PixelFormat* display) {
    return display != nullptr && display->BytesPerPixel == ConvertedBytesPerPixel ? display->BitsPerPixel : GameDepth;
}

void preparePresent(SDL_Surface* window) {
    windowPixels.clear();
    if (window == nullptr || window->format->BytesPerPixel != ConvertedBytesPerPixel) return;
    windowPixels = conversionTable(window->format);
}

void presentFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (frame == nullptr || window == nullptr) return;
    if (converts(frame, window)) {
        const bool lock = SDL_MUSTLOCK(window) != 0;
        if (lock && SDL_LockSurface(window) != 0) return;
        convertFrame(frame, window);
        if (lock) SDL_UnlockSurface(window);
    } else {
        copyWholeSurface(frame, window);
    }
    // Only the window's own surface goes to the screen (a test may present
    // into a surface of its own).
    if (window == SDL_GetVideoSurface()) SDL_Flip(window);
}
