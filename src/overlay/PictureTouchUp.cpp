/*
 * Corrects a picture after it has been drawn into the frame, without touching the picture itself.
 * PictureFix keeps two copies of it as drawn and lets putRight_ change one; painting then swaps in
 * the corrected pixels wherever the frame still shows the drawn ones. The copies are made at the
 * first paint and again when a different picture is passed.
 */
#include "overlay/PictureTouchUp.h"

#include "board/Geometry.h"
#include "gfx/Picture.h"
#include "gfx/Rgb565.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"

#include <algorithm>

namespace {

bool readable(const SDL_Surface* surface) {
    return surface != nullptr && surface->pixels != nullptr && rgb565::isRgb565(surface);
}

bool keyed(const SDL_Surface* picture) { return (picture->flags & SDL_SRCCOLORKEY) != 0; }

bool seeThrough(const SDL_Surface* picture, std::uint16_t pixel) {
    return keyed(picture) && pixel == picture->format->colorkey;
}

}  // namespace

// The pitch counts bytes, so rows are stepped on the byte pointer and x on the 16-bit one. Nothing
// is checked here: callers keep x and y inside the surface.
std::uint16_t* pixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch) + x;
}

std::uint16_t pixelOf(const SDL_Surface* surface, int x, int y) {
    return *pixelAt(const_cast<SDL_Surface*>(surface), x, y);
}

SurfaceHandle pictureAsDrawn(const SDL_Surface* picture) {
    if (picture == nullptr || !rgb565::isRgb565(picture)) return SurfaceHandle();
    SurfaceHandle copy(SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, ScreenDepth, rgb565::RedMask,
                                            rgb565::GreenMask, rgb565::BlueMask, 0));
    if (!copy) return copy;
    const Uint32 key = keyed(picture) ? picture->format->colorkey : 0;
    // Pixels that drawing skips keep this fill, so the see-through parts of the copy hold the key
    // colour.
    SDL_FillRect(copy.get(), nullptr, key);
    // Drawn as the game draws it into its frame, which leaves the picture as it is.
    drawPicture(const_cast<SDL_Surface*>(picture), copy.get(), 0, 0);
    // seeThrough reads the key from the surface it is given, so the copy needs it as well.
    if (keyed(picture)) SDL_SetColorKey(copy.get(), SDL_SRCCOLORKEY, key);
    return copy;
}

void fillWithRowGlass(SDL_Surface* picture, Rect area, int glassColumn) {
    const Rect inside = clippedRect(area, picture->w, picture->h);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        // Each row takes its own colour, so glass that changes from top to bottom keeps its
        // gradient. Only the area is clipped; glassColumn must lie inside the picture.
        const std::uint16_t glass = pixelOf(picture, glassColumn, y);
        std::fill(pixelAt(picture, inside.x, y), pixelAt(picture, inside.x + inside.w, y), glass);
    }
}

void letterLikeThePicture(SDL_Surface* picture, int x, int y, std::string_view text, std::uint16_t colour,
                          int glassColumn, FontStyle style) {
    const std::uint16_t glass = pixelOf(picture, glassColumn, y);
    // The shadow goes down first so that the letters cover it. Its colour comes from the glass at
    // the text's top row and serves the whole line.
    drawOverlayText(picture, x + LetteringShadowOffset, y + LetteringShadowOffset, text,
                    mixedColour(glass, overlaycolour::Shade, LetteringShadowLevel), style);
    drawOverlayText(picture, x, y, text, colour, style);
}

void paintWherePictureShows(SDL_Surface* presented, const SDL_Surface* drawn, const SDL_Surface* corrected, int left,
                            int top) {
    // Pixels are read and written directly, so a target that needs locking is left alone.
    if (!readable(presented) || !readable(drawn) || !readable(corrected) || SDL_MUSTLOCK(presented) != 0) return;
    const Rect shown = clippedRect(makeRect(left, top, drawn->w, drawn->h), presented->w, presented->h);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        for (int x = shown.x; x < shown.x + shown.w; ++x) {
            // Frame positions are turned back into picture positions: with left at -10, frame
            // column 0 takes the picture's column 10.
            const std::uint16_t own = pixelOf(drawn, x - left, y - top);
            std::uint16_t* pixel = pixelAt(presented, x, y);
            // A pixel that differs from the drawn picture has something else over it and is kept.
            // One in the key colour was never drawn, so a match there is the background's own.
            if (*pixel == own && !seeThrough(drawn, own)) *pixel = pixelOf(corrected, x - left, y - top);
        }
    }
}

void PictureFix::make(const SDL_Surface* picture) const {
    // Set before the copies are made, so a picture that cannot be copied or put right is not tried
    // again at every paint.
    madeFor_ = picture;
    drawn_ = pictureAsDrawn(picture);
    corrected_ = pictureAsDrawn(picture);
    // When putRight_ answers false the copy is dropped, and paint then leaves the frame as it is.
    if (corrected_ && !putRight_(corrected_.get())) corrected_.reset();
}

void PictureFix::paint(SDL_Surface* presented, const SDL_Surface* picture, int left, int top) const {
    if (picture == nullptr) return;
    // The picture is known by its address alone; new pixels behind the same address do not remake
    // the copies.
    if (picture != madeFor_) make(picture);
    if (drawn_ && corrected_) paintWherePictureShows(presented, drawn_.get(), corrected_.get(), left, top);
}
