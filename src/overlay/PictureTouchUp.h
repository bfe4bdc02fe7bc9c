#pragma once
// Putting a picture of the game right on the presented image: a page whose
// words or plates say something the game no longer means. The picture stays
// as the game draws it into its frame (the frames are checked by the
// replays); a corrected copy of it is painted over the presented image only
// where that image still shows the picture, so that whatever the game drew
// over it (the mouse cursor, a highlight) stays on top. Pictures and the
// presented image are 5-6-5.
#include "board/FontSheet.h"
#include "gfx/Rect.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>

// The pictures' lettering casts a shadow one pixel down and right, 3/4 of
// the way to the shade.
constexpr int LetteringShadowOffset = 1;
constexpr int LetteringShadowLevel = fontsheet::LargestLevel * 3 / 4;

// The pixel at (x, y) of a 5-6-5 surface; no bounds check.
std::uint16_t* pixelAt(SDL_Surface* surface, int x, int y);
std::uint16_t pixelOf(const SDL_Surface* surface, int x, int y);

// The picture's pixels as the game draws them, on a surface of their own:
// drawn the game's way, since the game's copy of a keyed picture may be
// run-length encoded, its pixels out of reach. A keyed picture's see-through
// pixels are its key, and the copy is keyed alike. Empty when the picture is
// missing or not 5-6-5, or the copy cannot be made.
SurfaceHandle pictureAsDrawn(const SDL_Surface* picture);

// Fills each row of area with the colour that row has at glassColumn: the
// glass behind a picture's words is one colour across each row.
void fillWithRowGlass(SDL_Surface* picture, Rect area, int glassColumn);

// The lettering of the game's pictures, which words put right on them keep.
constexpr FontStyle PictureLettering = FontStyle::Small;

// Text as a picture letters its own: the shadow in the glass's colour (read
// at glassColumn on the text's top row) taken towards the shade, then the
// words in colour.
void letterLikeThePicture(SDL_Surface* picture, int x, int y, std::string_view text, std::uint16_t colour,
                          int glassColumn, FontStyle style = PictureLettering);

// Paints corrected over presented where presented still shows drawn (a
// picture as drawn, above), the two laid with their top-left corner at
// (left, top); the picture's see-through pixels are left alone.
void paintWherePictureShows(SDL_Surface* presented, const SDL_Surface* drawn, const SDL_Surface* corrected, int left,
                            int top);

// One picture of the game put right, made once for the picture the game
// holds and painted over each presented image that shows it.
class PictureFix {
public:
    // Puts the copy (the picture as drawn) right; false when it cannot.
    using PutRight = bool (*)(SDL_Surface* copy);
    explicit PictureFix(PutRight putRight) : putRight_(putRight) {}

    void paint(SDL_Surface* presented, const SDL_Surface* picture, int left, int top) const;

private:
    void make(const SDL_Surface* picture) const;

    PutRight putRight_;
    // Made at the first paint of a picture, again only if the game's changes.
    mutable const SDL_Surface* madeFor_ = nullptr;
    mutable SurfaceHandle drawn_;
    mutable SurfaceHandle corrected_;
};
