#include "gfx/Picture.h"

#include "gfx/AssetPath.h"
#include "gfx/KeyedBlit.h"
#include "gfx/Rect.h"
#include "gfx/SurfaceCopy.h"

#include <cstdio>

namespace {
constexpr Uint8 KeyRed = 0;
constexpr Uint8 KeyGreen = 255;
constexpr Uint8 KeyBlue = 0;
constexpr std::size_t ReadBufferBytes = 1 << 16;
// Pictures are loaded on the main thread, one at a time.
char readBuffer[ReadBufferBytes];
}  // namespace

// SDL's loader reads a picture a row at a time: a large buffer on the file
// makes that a handful of reads instead of a hundred.
SDL_Surface* loadPicture(const char* path) {
    std::FILE* file = std::fopen(hostPath(path).c_str(), "rb");
    if (file == nullptr) return nullptr;
    std::setvbuf(file, readBuffer, _IOFBF, sizeof readBuffer);
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (stream == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    return SDL_LoadBMP_RW(stream, 1);
}

// Run-length encoding lets a blit skip the see-through runs instead of
// testing every pixel; the pixels drawn are the same.
void setGreenColorKey(SDL_Surface* picture) {
    if (picture == nullptr) return;
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(picture->format, KeyRed, KeyGreen, KeyBlue));
}

SDL_Surface* loadKeyedPicture(const char* path) {
    SDL_Surface* picture = loadPicture(path);
    setGreenColorKey(picture);
    return picture;
}

void drawPicture(SDL_Surface* picture, SDL_Surface* target, int x, int y) {
    if (picture == nullptr || target == nullptr) return;
    // An opaque picture that covers the whole target is one copy of memory.
    if (x == 0 && y == 0 && copiesWhole(picture, target)) {
        copyWholeSurface(picture, target);
        return;
    }
    Rect place = makeRect(x, y, picture->w, picture->h);
    if (drawsKeyedItself(picture, target)) {
        blitKeyed(picture, target, place);
        return;
    }
    SDL_UpperBlit(picture, nullptr, target, asSdlRect(&place));
}
