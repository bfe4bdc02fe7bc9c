// A picture as the game loads and draws it: SDL's BMP reader behind the
// game's own checks, the green key made transparent, then the picture
// drawn and tinted on a frame of the game's size and depth, at the places
// a picture of any size may meet.
#include "FuzzSupport.h"

#include "board/Geometry.h"
#include "game/Game.h"
#include "gfx/Picture.h"
#include "gfx/PixelEffects.h"
#include "gfx/Rect.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

namespace {

constexpr const char* FileName = "picture.bmp";
// Tints of the sizes the game uses; any shift shows a wrong pixel as well.
constexpr int TintRed = 40;
constexpr int TintGreen = -20;
constexpr int TintBlue = 10;

struct Place {
    int x;
    int y;
};
// The frame's corner, a place inside it, one past its edges.
constexpr Place Places[] = {{0, 0}, {100, 200}, {-10, -10}, {ScreenWidth - 5, ScreenHeight - 5}};

SurfaceHandle frame;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    frame.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, ScreenDepth, 0, 0, 0, 0));
    require(frame != nullptr, "a frame of the game's format");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(FileName, data, size);
    const SurfaceHandle picture(loadKeyedPicture(FileName));
    if (picture == nullptr) return 0;
    for (const Place& place : Places) {
        drawPicture(picture.get(), frame.get(), place.x, place.y);
        const Rect area = makeRect(place.x, place.y, picture->w, picture->h);
        tintBrightPixels(frame.get(), area, TintRed, TintGreen, TintBlue);
        tintRect(frame.get(), area, TintRed, TintGreen, TintBlue);
    }
    return 0;
}
