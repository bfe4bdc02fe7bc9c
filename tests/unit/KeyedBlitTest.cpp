// The game's own keyed blit draws what SDL's draws: the same pixels of the
// target, byte for byte, wherever the picture lands (inside, across each
// edge, outside) and whatever the target's clip rectangle, for widths that
// leave every remainder of the eight-pixel steps.
#include "gfx/KeyedBlit.h"
#include "gfx/Rgb565.h"
#include "gfx/SurfaceHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace {

constexpr int TargetWidth = 61;
constexpr int TargetHeight = 47;

SurfaceHandle surface565(int width, int height) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, rgb565::RedMask, rgb565::GreenMask,
                                              rgb565::BlueMask, 0));
}

// Random pixels in runs of 1 to 24, some of them the green key and the rest
// not: as in a picture, eight pixels in a row are often all see-through or
// all drawn, and often mixed.
void fillRandomly(SDL_Surface* surface, std::mt19937& random, std::uint16_t key) {
    int run = 0;
    bool keyed = false;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (run-- == 0) {
                run = static_cast<int>(random() % 24);
                keyed = random() % 2 == 0;
            }
            row[x] = keyed ? key : static_cast<std::uint16_t>(random() & 0xFFFF);
        }
    }
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 2) != 0)
            return false;
    }
    return true;
}

TEST(KeyedBlit, DrawsWhatSdlDraws) {
    const std::uint16_t key = rgb565::packed(0, 63, 0);
    const struct {
        int width, height, x, y;
        SDL_Rect clip;
    } cases[] = {
        {17, 9, 5, 4, {0, 0, TargetWidth, TargetHeight}},       // inside
        {1, 1, 0, 0, {0, 0, TargetWidth, TargetHeight}},        // one pixel
        {8, 3, 53, 44, {0, 0, TargetWidth, TargetHeight}},      // to the very corner
        {23, 11, -7, -5, {0, 0, TargetWidth, TargetHeight}},    // across the top left
        {23, 11, 50, 40, {0, 0, TargetWidth, TargetHeight}},    // across the bottom right
        {90, 70, -10, -12, {0, 0, TargetWidth, TargetHeight}},  // larger than the target
        {15, 15, 70, 5, {0, 0, TargetWidth, TargetHeight}},     // outside
        {15, 15, 5, -20, {0, 0, TargetWidth, TargetHeight}},    // outside, above
        {33, 21, 3, 2, {10, 6, 19, 13}},                        // cut by a clip rectangle
        {33, 21, 20, 15, {10, 6, 19, 13}},
        {9, 9, 0, 0, {10, 6, 19, 13}},  // outside the clip rectangle
    };
    std::mt19937 random(7);
    for (const auto& c : cases) {
        SurfaceHandle picture = surface565(c.width, c.height);
        fillRandomly(picture.get(), random, key);
        SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, key);
        SurfaceHandle ours = surface565(TargetWidth, TargetHeight);
        fillRandomly(ours.get(), random, key);
        SurfaceHandle sdls = surface565(TargetWidth, TargetHeight);
        std::memcpy(sdls->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * TargetHeight);
        SDL_Rect clip = c.clip;
        SDL_SetClipRect(ours.get(), &clip);
        SDL_SetClipRect(sdls.get(), &clip);

        ASSERT_TRUE(drawsKeyedItself(picture.get(), ours.get()));
        blitKeyed(picture.get(), ours.get(), makeRect(c.x, c.y, c.width, c.height));
        SDL_Rect place{static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
        SDL_BlitSurface(picture.get(), nullptr, sdls.get(), &place);
        EXPECT_TRUE(samePixels(ours.get(), sdls.get())) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

// Left to SDL: a picture SDL may encode in runs (as the classic SDL does with
// every picture the game keys), one with no key, and any other format.
TEST(KeyedBlit, LeavesToSdlWhatItMayEncodeOrConvert) {
    SurfaceHandle target = surface565(8, 8);
    SurfaceHandle keyed = surface565(4, 4);
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, 0);
    EXPECT_TRUE(drawsKeyedItself(keyed.get(), target.get()));
    SurfaceHandle plain = surface565(4, 4);
    EXPECT_FALSE(drawsKeyedItself(plain.get(), target.get()));
    SurfaceHandle encoded = surface565(4, 4);
    SDL_SetColorKey(encoded.get(), SDL_SRCCOLORKEY, 0);
    encoded->flags |= SDL_RLEACCELOK;
    EXPECT_FALSE(drawsKeyedItself(encoded.get(), target.get()));
    SurfaceHandle wide(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    SDL_SetColorKey(wide.get(), SDL_SRCCOLORKEY, 0);
    EXPECT_FALSE(drawsKeyedItself(wide.get(), target.get()));
    EXPECT_FALSE(drawsKeyedItself(keyed.get(), wide.get()));
}

}  // namespace
