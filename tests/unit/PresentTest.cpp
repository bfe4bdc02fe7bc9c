// Presenting a frame to a window of another format: the game's table must
// give exactly the pixels SDL's own conversion gives, for every 16-bit value.
#include "gfx/Present.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TEST(Present, ConvertsEvery565ValueAsSdlDoes) {
    SurfacePtr frame(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xF800, 0x07E0, 0x001F, 0), SDL_FreeSurface);
    for (int y = 0; y < 256; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < 256; ++x) row[x] = static_cast<std::uint16_t>(y * 256 + x);
    }
    struct Format {
        Uint32 r, g, b;
    };
    for (const Format format : {Format{0xFF0000, 0x00FF00, 0x0000FF}, Format{0x0000FF, 0x00FF00, 0xFF0000}}) {
        SurfacePtr window(SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 260, 32, format.r, format.g, format.b, 0), SDL_FreeSurface);
        SurfacePtr bySdl(SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 260, 32, format.r, format.g, format.b, 0), SDL_FreeSurface);
        preparePresent(window.get());
        presentFrame(frame.get(), window.get());
        SDL_BlitSurface(frame.get(), nullptr, bySdl.get(), nullptr);
        for (int y = 0; y < 256; ++y) {
            const auto* ours = static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch;
            const auto* theirs = static_cast<const std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch;
            ASSERT_EQ(std::memcmp(ours, theirs, 256 * 4), 0) << "row " << y << ", red mask " << format.r;
        }
    }
    preparePresent(nullptr);
}

}  // namespace
