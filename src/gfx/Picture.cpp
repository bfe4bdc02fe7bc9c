#include "gfx/Picture.h"

#include "gfx/AssetPath.h"
#include "gfx/Rect.h"
#include "gfx/SurfaceCopy.h"

namespace {
constexpr Uint8 KeyRed = 0;
constexpr Uint8 KeyGreen = 255;
constexpr Uint8 KeyBlue = 0;
}  // namespace

SDL_Surface* loadPicture(const char* path) {
    SDL_RWops* stream = SDL_RWFromFile(hostPath(path).c_str(), "rb");
    if (stream == nullptr) return nullptr;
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
    SDL_UpperBlit(picture, nullptr, target, asSdlRect(&place));
}

void freePicture(SDL_Surface* picture) {
    if (picture != nullptr) SDL_FreeSurface(picture);
}
