#include "gfx/Present.h"

#include "gfx/Rgb565.h"
#include "gfx/SurfaceCopy.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int GameDepth = 16;
constexpr int ConvertedBytesPerPixel = 4;
constexpr int ValueSide = 256;
constexpr int Values565 = ValueSide * ValueSide;

// The window's pixel for each 16-bit value; empty when frames go as they are.
std::vector<std::uint32_t> windowPixels;

// The frame last put on the screen, to send only the rows that changed;
// empty until the first frame and after the window changes.
std::vector<std::uint8_t> shownFrame;

// Rows [top, bottom) of a frame.
struct RowBand {
    int top = 0;
    int bottom = 0;
    bool empty() const { return top >= bottom; }
};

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

const std::uint8_t* rowOf(const SDL_Surface* surface, int y) {
    return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
}

// The rows where the frame differs from the one on the screen, and the
// frame remembered as shown. A first frame differs everywhere.
RowBand takeChangedRows(const SDL_Surface* frame) {
    const std::size_t rowBytes = static_cast<std::size_t>(frame->pitch);
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(frame->h);
    if (shownFrame.size() != bytes) {
        shownFrame.assign(rowOf(frame, 0), rowOf(frame, 0) + bytes);
        return {0, frame->h};
    }
    RowBand band{frame->h, 0};
    for (int y = 0; y < frame->h; ++y) {
        std::uint8_t* shown = shownFrame.data() + static_cast<std::size_t>(y) * rowBytes;
        if (std::memcmp(shown, rowOf(frame, y), rowBytes) == 0) continue;
        std::memcpy(shown, rowOf(frame, y), rowBytes);
        if (band.top > y) band.top = y;
        band.bottom = y + 1;
    }
    return band;
}

void convertRows(const SDL_Surface* frame, SDL_Surface* window, RowBand rows) {
    for (int y = rows.top; y < rows.bottom; ++y) {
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
    shownFrame.clear();
    if (window == nullptr || window->format->BytesPerPixel != ConvertedBytesPerPixel) return;
    windowPixels = conversionTable(window->format);
}

void presentFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (frame == nullptr || window == nullptr) return;
    // Only the window's own surface goes to the screen, and only the rows
    // that changed: the window keeps the rest from the frame before. A test
    // may present into a surface of its own, which gets the whole frame.
    const bool toScreen = window == SDL_GetVideoSurface();
    const RowBand rows = toScreen ? takeChangedRows(frame) : RowBand{0, frame->h};
    if (rows.empty()) return;
    if (converts(frame, window)) {
        const bool lock = SDL_MUSTLOCK(window) != 0;
        if (lock && SDL_LockSurface(window) != 0) return;
        convertRows(frame, window, rows);
        if (lock) SDL_UnlockSurface(window);
    } else {
        copyWholeSurface(frame, window);
    }
    if (toScreen) SDL_UpdateRect(window, 0, rows.top, static_cast<Uint32>(frame->w), static_cast<Uint32>(rows.bottom - rows.top));
}
