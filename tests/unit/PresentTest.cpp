// Presenting a frame to a window of another format: the game's table must
// give exactly the pixels SDL's own conversion gives, for every 16-bit value.
#include "TestSupport.h"
#include "game/Game.h"
#include "gfx/FramePlacement.h"
#include "gfx/Present.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(Present, ConvertsEvery565ValueAsSdlDoes) {
    SurfaceHandle frame(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xF800, 0x07E0, 0x001F, 0));
    for (int y = 0; y < 256; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < 256; ++x) row[x] = static_cast<std::uint16_t>(y * 256 + x);
    }
    struct Format {
        Uint32 r, g, b;
    };
    for (const Format format : {Format{0xFF0000, 0x00FF00, 0x0000FF}, Format{0x0000FF, 0x00FF00, 0xFF0000}}) {
        SurfaceHandle window(SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 260, 32, format.r, format.g, format.b, 0));
        SurfaceHandle bySdl(SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 260, 32, format.r, format.g, format.b, 0));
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

void fillRow(SDL_Surface* surface, int y, std::uint16_t value) {
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) row[x] = value;
}

// The window must always show the whole last frame, though only the rows
// that changed are sent: check every pixel against SDL's own conversion.
void expectWindowShows(SDL_Surface* frame, SDL_Surface* window, const char* when) {
    SurfaceHandle bySdl(SDL_CreateRGBSurface(SDL_SWSURFACE, window->w, window->h, 32, window->format->Rmask,
                                             window->format->Gmask, window->format->Bmask, 0));
    SDL_BlitSurface(frame, nullptr, bySdl.get(), nullptr);
    for (int y = 0; y < frame->h; ++y) {
        const auto* ours = static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch;
        const auto* theirs = static_cast<const std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch;
        ASSERT_EQ(std::memcmp(ours, theirs, static_cast<std::size_t>(frame->w) * 4), 0) << when << ", row " << y;
    }
}

TEST(Present, TheWindowShowsEveryFrameWholeThoughOnlyChangedRowsAreSent) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_Surface* window = SDL_SetVideoMode(40, 30, 32, 0);
    ASSERT_NE(window, nullptr);
    SurfaceHandle frame(SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 16, 0xF800, 0x07E0, 0x001F, 0));
    for (int y = 0; y < frame->h; ++y) fillRow(frame.get(), y, static_cast<std::uint16_t>(0x1234 + y * 77));
    preparePresent(window);
    presentFrame(frame.get(), window);
    expectWindowShows(frame.get(), window, "first frame");

    fillRow(frame.get(), 0, 0xF800);
    fillRow(frame.get(), 29, 0x001F);
    presentFrame(frame.get(), window);
    expectWindowShows(frame.get(), window, "top and bottom rows changed");

    presentFrame(frame.get(), window);
    expectWindowShows(frame.get(), window, "nothing changed");

    // A new window starts blank: the same frame must be sent whole again.
    SDL_FillRect(window, nullptr, 0);
    preparePresent(window);
    presentFrame(frame.get(), window);
    expectWindowShows(frame.get(), window, "after the window was prepared again");
    SDL_Quit();
}

std::uint32_t pixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BytesPerPixel == 2) return reinterpret_cast<const std::uint16_t*>(row)[x];
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Every window pixel: inside the enlarged frame, the game pixel it stands
// for as SDL converts it; outside, the black the window was cleared to.
void expectEnlarged(const SDL_Surface* bySdl, const SDL_Surface* window, const std::string& what) {
    const FramePlacement placement = placeFrame(window->w, window->h);
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            const int gameX = (x - placement.offsetX) / placement.scale;
            const int gameY = (y - placement.offsetY) / placement.scale;
            const bool inFrame =
                x >= placement.offsetX && y >= placement.offsetY && gameX < ScreenWidth && gameY < ScreenHeight;
            const std::uint32_t expected = inFrame ? pixelAt(bySdl, gameX, gameY) : 0;
            ASSERT_EQ(pixelAt(window, x, y), expected) << what << " at " << x << ", " << y;
        }
    }
}

TEST(Present, EnlargesEachPixelToASquareAndCentresTheFrame) {
    SurfaceHandle frame(SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, 16, 0xF800, 0x07E0, 0x001F, 0));
    for (int y = 0; y < frame->h; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < frame->w; ++x) row[x] = static_cast<std::uint16_t>(y * 811 + x * 37 + 1);
    }
    struct Format {
        int depth;
        Uint32 r, g, b;
    };
    struct Size {
        int width, height;
    };
    const Format formats[] = {
        {32, 0xFF0000, 0x00FF00, 0x0000FF}, {32, 0x0000FF, 0x00FF00, 0xFF0000}, {16, 0xF800, 0x07E0, 0x001F}};
    const Size sizes[] = {{ScreenWidth * 2, ScreenHeight * 2},
                          {ScreenWidth * 3, ScreenHeight * 3},
                          {ScreenWidth * 4, ScreenHeight * 4},
                          {ScreenWidth * 6, ScreenHeight * 6},
                          {1920, 1080},
                          {3840, 2160}};
    for (const Format format : formats) {
        SurfaceHandle bySdl(SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, format.depth, format.r,
                                                 format.g, format.b, 0));
        SDL_BlitSurface(frame.get(), nullptr, bySdl.get(), nullptr);
        for (const Size size : sizes) {
            SurfaceHandle window(SDL_CreateRGBSurface(SDL_SWSURFACE, size.width, size.height, format.depth, format.r,
                                                      format.g, format.b, 0));
            preparePresent(window.get());
            presentFrame(frame.get(), window.get());
            expectEnlarged(bySdl.get(), window.get(),
                           std::to_string(format.depth) + " bits, " + std::to_string(size.width) + " wide");
        }
    }
    preparePresent(nullptr);
}

}  // namespace
