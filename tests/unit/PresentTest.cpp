// Presenting a frame to the window: the game converts its 16-bit pixels
// itself, by one widening to full range, so the window shows the same pixels
// on every SDL 1.2; every path of the present must give exactly those pixels.
#include "TestSupport.h"
#include "board/Geometry.h"
#include "gfx/FramePlacement.h"
#include "gfx/Pixels.h"
#include "gfx/Present.h"
#include "gfx/Rgb565.h"
#include "gfx/SharpScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The widening, value by value: bits repeated below themselves, so that the
// darkest is 0 and the brightest 255 (classic SDL's blits showed 248, its
// SDL_GetRGB gave these; sdl12-compat's gives 132 as 131 and 4 as 32).
struct Widening {
    int value;
    int wide;
};
constexpr Widening FiveBits[] = {{0, 0}, {1, 8}, {3, 24}, {4, 33}, {16, 132}, {24, 198}, {30, 247}, {31, 255}};
constexpr Widening SixBits[] = {{0, 0}, {1, 4}, {11, 44}, {32, 130}, {48, 195}, {62, 251}, {63, 255}};

TEST(Present, WidensEachComponentToFullRange) {
    for (const Widening w : FiveBits) {
        EXPECT_EQ(rgb565::widenedColour(static_cast<std::uint16_t>(w.value << 11)).r, w.wide) << "red " << w.value;
        EXPECT_EQ(rgb565::widenedColour(static_cast<std::uint16_t>(w.value)).b, w.wide) << "blue " << w.value;
    }
    for (const Widening w : SixBits) {
        EXPECT_EQ(rgb565::widenedColour(static_cast<std::uint16_t>(w.value << 5)).g, w.wide) << "green " << w.value;
    }
}

struct Format {
    int depth;
    Uint32 r, g, b;
};
// Two 32-bit orders, 24 bits, and two 16-bit formats other than the game's,
// which take the converted copy instead of the table.
constexpr Format Formats[] = {{32, 0xFF0000, 0x00FF00, 0x0000FF},
                              {32, 0x0000FF, 0x00FF00, 0xFF0000},
                              {24, 0xFF0000, 0x00FF00, 0x0000FF},
                              {16, 0x7C00, 0x03E0, 0x001F},
                              {16, 0x001F, 0x07E0, 0xF800}};

SurfaceHandle surfaceOf(const Format& format, int width, int height) {
    return SurfaceHandle(
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format.depth, format.r, format.g, format.b, 0));
}

SurfaceHandle gameFrame(int width, int height) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, rgb565::RedMask, rgb565::GreenMask,
                                              rgb565::BlueMask, 0));
}

std::string named(const SDL_PixelFormat* format) {
    return std::to_string(format->BitsPerPixel) + " bits, red mask " + std::to_string(format->Rmask);
}

TEST(Present, AWindowPixelReadsBackAsTheWidenedColourAndTheGamesFormatAsItIs) {
    for (const Format& format : Formats) {
        const SurfaceHandle window = surfaceOf(format, 1, 1);
        const std::uint32_t white = windowPixelOf(0xFFFF, window->format);
        EXPECT_EQ(white, format.r | format.g | format.b) << named(window->format);
        if (format.depth < 24) continue;
        for (int value = 0; value <= 0xFFFF; ++value) {
            const auto pixel = static_cast<std::uint16_t>(value);
            const rgb565::Rgb888 shown = windowColourOf(windowPixelOf(pixel, window->format), window->format);
            const rgb565::Rgb888 wide = rgb565::widenedColour(pixel);
            ASSERT_TRUE(shown.r == wide.r && shown.g == wide.g && shown.b == wide.b)
                << value << ", " << named(window->format);
        }
    }
    const SurfaceHandle game = gameFrame(1, 1);
    for (const int value : {0, 0x1234, 0xF800, 0xFFFF}) {
        EXPECT_EQ(windowPixelOf(static_cast<std::uint16_t>(value), game->format), static_cast<std::uint32_t>(value));
    }
}

// Every window pixel: inside the enlarged frame, the game pixel it stands
// for through windowPixelOf; outside, the black the window was cleared to.
void expectEnlarged(const SDL_Surface* frame, const SDL_Surface* window, const std::string& what) {
    const FramePlacement placement = placeFrame(window->w, window->h);
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            const int gameX = (x - placement.offsetX) / placement.scale;
            const int gameY = (y - placement.offsetY) / placement.scale;
            const bool inFrame =
                x >= placement.offsetX && y >= placement.offsetY && gameX < frame->w && gameY < frame->h;
            const std::uint32_t expected =
                inFrame ? windowPixelOf(static_cast<std::uint16_t>(getPixel(frame, gameX, gameY)), window->format) : 0;
            ASSERT_EQ(getPixel(window, x, y), expected) << what << " at " << x << ", " << y;
        }
    }
}

// A frame of width x height holding every 16-bit value from first on.
SurfaceHandle valuesFrame(int width, int height, int first, int step) {
    SurfaceHandle frame = gameFrame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            putPixel(frame.get(), x, y, static_cast<std::uint16_t>(first + step * (y * width + x)));
    }
    return frame;
}

TEST(Present, ConvertsEvery565ValueInEveryWindowFormat) {
    const SurfaceHandle frame = valuesFrame(256, 256, 0, 1);
    for (const Format& format : Formats) {
        const SurfaceHandle window = surfaceOf(format, 300, 260);
        preparePresent(window.get());
        presentFrame(frame.get(), window.get());
        expectEnlarged(frame.get(), window.get(), named(window->format));
    }
    preparePresent(nullptr);
}

TEST(Present, EnlargesEachPixelToASquareAndCentresTheFrame) {
    const SurfaceHandle frame = valuesFrame(ScreenWidth, ScreenHeight, 1, 37);
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{ScreenWidth * 2, ScreenHeight * 2},
                          {ScreenWidth * 3, ScreenHeight * 3},
                          {ScreenWidth * 4, ScreenHeight * 4},
                          {ScreenWidth * 6, ScreenHeight * 6},
                          {1920, 1080},
                          {3840, 2160}};
    const Format enlarged[] = {Formats[0], Formats[1], {16, rgb565::RedMask, rgb565::GreenMask, rgb565::BlueMask}};
    for (const Format& format : enlarged) {
        for (const Size size : sizes) {
            const SurfaceHandle window = surfaceOf(format, size.width, size.height);
            preparePresent(window.get());
            presentFrame(frame.get(), window.get());
            expectEnlarged(frame.get(), window.get(),
                           named(window->format) + ", " + std::to_string(size.width) + " wide");
        }
    }
    // The formats without a fast path, through SDL's stretch of the converted frame.
    for (const Format& format : {Formats[2], Formats[3], Formats[4]}) {
        const SurfaceHandle window = surfaceOf(format, ScreenWidth * 2 + 10, ScreenHeight * 2 + 6);
        preparePresent(window.get());
        presentFrame(frame.get(), window.get());
        expectEnlarged(frame.get(), window.get(), named(window->format) + ", factor 2");
    }
    preparePresent(nullptr);
}

void fillRow(SDL_Surface* surface, int y, std::uint16_t value) {
    for (int x = 0; x < surface->w; ++x) putPixel(surface, x, y, value);
}

void fillBox(SDL_Surface* surface, int left, int top, int width, int height, std::uint16_t value) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) putPixel(surface, x, y, value);
}

// The window must always show the whole last frame, though only the rows
// and columns that changed are sent: in a window of the frame's size, one of
// factor 2, and one of factor 2 where the frame sits off the corner.
TEST(Present, TheWindowShowsEveryFrameWholeThoughOnlyChangedRowsAreSent) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const struct {
        int width;
        int height;
    } windows[] = {{40, 30}, {ScreenWidth * 2, ScreenHeight * 2}, {ScreenWidth * 2 + 51, ScreenHeight * 2 + 37}};
    for (const auto& size : windows) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        SDL_Surface* window = SDL_SetVideoMode(size.width, size.height, 32, 0);
        ASSERT_NE(window, nullptr);
        // As the game's own window starts: black around the frame.
        SDL_FillRect(window, nullptr, 0);
        SurfaceHandle frame = gameFrame(40, 30);
        for (int y = 0; y < frame->h; ++y) fillRow(frame.get(), y, static_cast<std::uint16_t>(0x1234 + y * 77));
        preparePresent(window);
        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "first frame");

        fillRow(frame.get(), 0, 0xF800);
        fillRow(frame.get(), 29, 0x001F);
        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "top and bottom rows changed");

        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "nothing changed");

        fillBox(frame.get(), 17, 11, 5, 4, 0x07E0);
        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "a box in the middle changed");

        putPixel(frame.get(), 0, 20, 0xFFFF);
        putPixel(frame.get(), 39, 3, 0x8410);
        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "a pixel at the left edge and one at the right edge changed");

        putPixel(frame.get(), 39, 29, 0x0001);
        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "the last pixel changed");

        // A new window starts blank: the same frame must be sent whole again.
        SDL_FillRect(window, nullptr, 0);
        preparePresent(window);
        presentFrame(frame.get(), window);
        expectEnlarged(frame.get(), window, "after the window was prepared again");
        SDL_Quit();
    }
}

// Every window pixel of a fitted picture: where it shows one game pixel,
// that pixel through windowPixelOf; where it straddles an edge, each
// component between those of the game pixels it mixes; black outside.
void expectFitted(const SDL_Surface* frame, const SDL_Surface* window, const FramePlacement& placement,
                  const std::string& what) {
    const AxisShares columns = axisShares(frame->w, shownWidth(placement));
    const AxisShares rows = axisShares(frame->h, shownHeight(placement));
    const auto colourAt = [&](int x, int y) {
        return rgb565::widenedColour(static_cast<std::uint16_t>(getPixel(frame, x, y)));
    };
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            const int px = x - placement.offsetX;
            const int py = y - placement.offsetY;
            const std::uint32_t shown = getPixel(window, x, y);
            if (px < 0 || py < 0 || px >= shownWidth(placement) || py >= shownHeight(placement)) {
                ASSERT_EQ(shown, 0u) << what << ": border at " << x << ", " << y;
                continue;
            }
            const int gx = columns.first[static_cast<std::size_t>(px)];
            const int gy = rows.first[static_cast<std::size_t>(py)];
            const bool mixedAcross = columns.share[static_cast<std::size_t>(px)] < FullShare;
            const bool mixedDown = rows.share[static_cast<std::size_t>(py)] < FullShare;
            if (!mixedAcross && !mixedDown) {
                ASSERT_EQ(shown, windowPixelOf(static_cast<std::uint16_t>(getPixel(frame, gx, gy)), window->format))
                    << what << " at " << x << ", " << y;
                continue;
            }
            const rgb565::Rgb888 c = windowColourOf(shown, window->format);
            const int shownComponents[] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                int low = 255;
                int high = 0;
                for (int dy = 0; dy <= (mixedDown ? 1 : 0); ++dy) {
                    for (int dx = 0; dx <= (mixedAcross ? 1 : 0); ++dx) {
                        const rgb565::Rgb888 source = colourAt(gx + dx, gy + dy);
                        const int component[] = {source.r, source.g, source.b};
                        low = std::min(low, component[k]);
                        high = std::max(high, component[k]);
                    }
                }
                // A 16-bit window keeps the top bits of the mix, and reads back as SDL widens them.
                const int loss = window->format->BytesPerPixel == 2 ? 8 : 0;
                ASSERT_TRUE(shownComponents[k] + loss >= low && shownComponents[k] <= high + loss)
                    << what << " at " << x << ", " << y << ": component " << k << " " << shownComponents[k]
                    << " outside " << low << ".." << high;
            }
        }
    }
}

TEST(Present, AFittedPictureIsSharpInEveryWindowFormat) {
    const SurfaceHandle frame = valuesFrame(ScreenWidth, ScreenHeight, 1, 37);
    const Format formats[] = {Formats[0], Formats[1], Formats[2],
                              Formats[3], Formats[4], {16, rgb565::RedMask, rgb565::GreenMask, rgb565::BlueMask}};
    for (const Format& format : formats) {
        const SurfaceHandle window = surfaceOf(format, 1000, 760);
        const FramePlacement placement = fitFrame(window->w, window->h);
        ASSERT_FALSE(isWholeFactor(placement));
        preparePresent(window.get(), placement);
        presentFrame(frame.get(), window.get());
        expectFitted(frame.get(), window.get(), placement, named(window->format));
    }
    preparePresent(nullptr);
}

// As above for a fitted full screen: only the window pixels showing what
// changed are written, and the picture is always the whole last frame's.
TEST(Present, AFittedScreenShowsEveryFrameWholeThoughOnlyChangedRowsAreSent) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_Surface* window = SDL_SetVideoMode(1280, 720, 32, 0);
    ASSERT_NE(window, nullptr);
    SDL_FillRect(window, nullptr, 0);
    const FramePlacement placement = fitFrame(window->w, window->h);
    SurfaceHandle frame = valuesFrame(ScreenWidth, ScreenHeight, 3, 101);
    preparePresent(window, placement);
    presentFrame(frame.get(), window);
    expectFitted(frame.get(), window, placement, "first frame");
    fillRow(frame.get(), 0, 0xF800);
    fillRow(frame.get(), ScreenHeight - 1, 0x001F);
    presentFrame(frame.get(), window);
    expectFitted(frame.get(), window, placement, "top and bottom rows changed");
    fillBox(frame.get(), 117, 211, 5, 4, 0x07E0);
    putPixel(frame.get(), 0, 300, 0xFFFF);
    putPixel(frame.get(), ScreenWidth - 1, 3, 0x8410);
    presentFrame(frame.get(), window);
    expectFitted(frame.get(), window, placement, "a box and pixels at both edges changed");
    SDL_Quit();
}

}  // namespace
