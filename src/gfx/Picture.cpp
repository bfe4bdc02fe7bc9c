#include "gfx/Picture.h"

#include "gfx/AssetPath.h"
#include "gfx/KeyedBlit.h"
#include "gfx/Rect.h"
#include "gfx/SurfaceCopy.h"
#include "platform/PlainFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {
constexpr Uint8 KeyRed = 0;
constexpr Uint8 KeyGreen = 255;
constexpr Uint8 KeyBlue = 0;
constexpr std::size_t ReadBufferBytes = 1 << 16;
// Pictures are loaded on the main thread, one at a time.
char readBuffer[ReadBufferBytes];

// The start of a BMP file, as SDL's reader takes it: the file header, then
// either the old 12-byte core header (16-bit sizes) or a Windows one.
constexpr std::size_t BmpHeaderBytes = 30;
constexpr std::size_t SizesAt = 18;
constexpr std::size_t InfoSizeAt = 14;
constexpr std::uint32_t CoreInfoSize = 12;
constexpr std::size_t CoreDepthAt = 24;
constexpr std::size_t WindowsDepthAt = 28;
// The depths SDL 1.2 draws from. It reads any other without complaint, and a
// picture claiming 4097 bits a pixel then crashes its blit.
constexpr std::array<std::uint32_t, 6> BmpDepths{1, 4, 8, 16, 24, 32};
// Far above any picture of the game; a larger claim would only make SDL
// ask for gigabytes.
constexpr std::int64_t MostPictureSide = 4096;

std::uint32_t littleEndian(const unsigned char* bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes[i];
    return value;
}

// Whether the header asks SDL for a picture it can hold and draw: a known
// depth and sides of 1 to MostPictureSide pixels (a negative height is a
// picture stored top row first). The file is read again from its start.
bool sdlCanTake(std::FILE* file) {
    unsigned char header[BmpHeaderBytes];
    const bool whole = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::rewind(file);
    if (!whole || header[0] != 'B' || header[1] != 'M') return false;
    const bool core = littleEndian(header + InfoSizeAt, 4) == CoreInfoSize;
    const std::size_t sideBytes = core ? 2 : 4;
    const auto width = static_cast<std::int64_t>(static_cast<std::int32_t>(littleEndian(header + SizesAt, sideBytes)));
    auto height =
        static_cast<std::int64_t>(static_cast<std::int32_t>(littleEndian(header + SizesAt + sideBytes, sideBytes)));
    if (height < 0) height = -height;
    const std::uint32_t depth = littleEndian(header + (core ? CoreDepthAt : WindowsDepthAt), 2);
    return width >= 1 && width <= MostPictureSide && height >= 1 && height <= MostPictureSide &&
           std::find(BmpDepths.begin(), BmpDepths.end(), depth) != BmpDepths.end();
}

}  // namespace

// SDL's loader reads a picture a row at a time: a large buffer on the file
// makes that a handful of reads instead of a hundred.
SDL_Surface* loadPicture(const char* path) {
    std::FILE* file = openPlainStream(hostPath(path));
    if (file == nullptr) return nullptr;
    std::setvbuf(file, readBuffer, _IOFBF, sizeof readBuffer);
    if (!sdlCanTake(file)) {
        std::fclose(file);
        return nullptr;
    }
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
