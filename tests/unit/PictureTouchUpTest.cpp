// Putting a picture right on the presented image: the picture's pixels are
// read as the game draws them, even once SDL has run-length encoded a keyed
// picture (and let its pixels go); the corrected copy lands only where the
// presented image still shows the picture, so that what the game drew over
// it (the mouse cursor) stays, and never where the picture is see-through.
#include "gfx/Picture.h"
#include "gfx/Rgb565.h"
#include "gfx/SurfaceHandle.h"
#include "overlay/PictureTouchUp.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint16_t Key = rgb565::packed(0, 63, 0);
constexpr std::uint16_t Plate = rgb565::packed(4, 8, 12);
constexpr std::uint16_t Words = rgb565::packed(30, 60, 30);
constexpr std::uint16_t Glass = rgb565::packed(2, 4, 6);
constexpr std::uint16_t Cursor = rgb565::packed(31, 63, 31);
constexpr std::uint16_t Board = rgb565::packed(10, 1, 20);

SurfaceHandle surface565(int width, int height, std::uint16_t colour) {
    SurfaceHandle surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, rgb565::RedMask, rgb565::GreenMask,
                                               rgb565::BlueMask, 0));
    SDL_FillRect(surface.get(), nullptr, colour);
    return surface;
}

// A 4 x 2 picture: see-through in its first column, a plate with one pixel
// of words at (2, 0).
SurfaceHandle keyedPicture() {
    SurfaceHandle picture = surface565(4, 2, Plate);
    *pixelAt(picture.get(), 0, 0) = Key;
    *pixelAt(picture.get(), 0, 1) = Key;
    *pixelAt(picture.get(), 2, 0) = Words;
    setGreenColorKey(picture.get());
    return picture;
}

bool putGlassOverTheWords(SDL_Surface* copy) {
    *pixelAt(copy, 2, 0) = Glass;
    return true;
}

}  // namespace

TEST(PictureTouchUp, AKeyedPictureIsReadAsDrawnAfterSdlEncodedIt) {
    SurfaceHandle picture = keyedPicture();
    SurfaceHandle frame = surface565(4, 2, Board);
    drawPicture(picture.get(), frame.get(), 0, 0);
    const SurfaceHandle drawn = pictureAsDrawn(picture.get());
    ASSERT_TRUE(drawn);
    const std::uint16_t expected[2][4] = {{Key, Plate, Words, Plate}, {Key, Plate, Plate, Plate}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelOf(drawn.get(), x, y), expected[y][x]) << x << ", " << y;
    }
    // The game's own picture still draws as before.
    SurfaceHandle again = surface565(4, 2, Board);
    drawPicture(picture.get(), again.get(), 0, 0);
    EXPECT_EQ(pixelOf(again.get(), 0, 0), Board);
    EXPECT_EQ(pixelOf(again.get(), 2, 0), Words);
}

TEST(PictureTouchUp, TheCorrectionLandsOnlyWhereThePictureStillShows) {
    const struct {
        const char* what;
        int left, top;
        // The presented pixel at (x, y) before and after.
        int x, y;
        std::uint16_t before;
        std::uint16_t after;
    } cases[] = {
        {"the picture's words", 3, 2, 5, 2, Words, Glass},
        {"the cursor over them", 3, 2, 5, 2, Cursor, Cursor},
        {"the picture's plate, unchanged", 3, 2, 6, 2, Plate, Plate},
        {"the board under a see-through pixel", 3, 2, 3, 2, Board, Board},
        {"the board beside the picture", 3, 2, 2, 2, Words, Words},
        {"the words at the image's right edge", 6, 0, 8, 0, Words, Glass},
    };
    SurfaceHandle picture = keyedPicture();
    const PictureFix fix(putGlassOverTheWords);
    for (const auto& c : cases) {
        SurfaceHandle presented = surface565(9, 5, Board);
        drawPicture(picture.get(), presented.get(), c.left, c.top);
        *pixelAt(presented.get(), c.x, c.y) = c.before;
        fix.paint(presented.get(), picture.get(), c.left, c.top);
        EXPECT_EQ(pixelOf(presented.get(), c.x, c.y), c.after) << c.what;
    }
}
