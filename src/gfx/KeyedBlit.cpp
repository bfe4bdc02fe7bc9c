#include "gfx/KeyedBlit.h"

#include "gfx/Rgb565.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// What SDL_BlitSurface keeps of a blit of the whole picture at (x, y): the
// part inside the target's clip rectangle, and where in the picture it starts.
struct ClippedBlit {
    int fromX = 0;
    int fromY = 0;
    Rect to{0, 0, 0, 0};
};

ClippedBlit clipToTarget(const SDL_Surface* picture, const SDL_Surface* target, Rect place) {
    const SDL_Rect& clip = target->clip_rect;
    // Clipped in the clip rectangle's own coordinates, then put back.
    Rect to = clippedRect(makeRect(place.x - clip.x, place.y - clip.y, picture->w, picture->h), clip.w, clip.h);
    if (to.w == 0) return ClippedBlit{};
    to.x = static_cast<std::int16_t>(to.x + clip.x);
    to.y = static_cast<std::int16_t>(to.y + clip.y);
    return ClippedBlit{to.x - place.x, to.y - place.y, to};
}

// One row: each pixel of from that is not the key replaces the one under it.
void blitKeyedRow(const std::uint16_t* from, std::uint16_t* to, int width, std::uint16_t key) {
    int x = 0;
#if defined(__SSE2__)
    constexpr int AllKeyed = 0xFFFF;
    constexpr int NoneKeyed = 0;
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    for (; x + 8 <= width; x += 8) {
        const __m128i picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i seeThrough = _mm_cmpeq_epi16(picture, keys);
        // Most steps of a picture are wholly see-through or wholly drawn.
        const int keyed = _mm_movemask_epi8(seeThrough);
        if (keyed == AllKeyed) continue;
        __m128i* under = reinterpret_cast<__m128i*>(to + x);
        if (keyed == NoneKeyed) {
            _mm_storeu_si128(under, picture);
            continue;
        }
        const __m128i drawn =
            _mm_or_si128(_mm_and_si128(seeThrough, _mm_loadu_si128(under)), _mm_andnot_si128(seeThrough, picture));
        _mm_storeu_si128(under, drawn);
    }
#endif
    for (; x < width; ++x) {
        if (from[x] != key) to[x] = from[x];
    }
}

}  // namespace

bool drawsKeyedItself(const SDL_Surface* picture, const SDL_Surface* target) {
    constexpr Uint32 LeftToSdl = SDL_RLEACCELOK | SDL_RLEACCEL | SDL_SRCALPHA;
    return picture != nullptr && target != nullptr && picture->pixels != nullptr && target->pixels != nullptr &&
           rgb565::isRgb565(picture) && rgb565::isRgb565(target) && (picture->flags & SDL_SRCCOLORKEY) != 0 &&
           (picture->flags & LeftToSdl) == 0 && !SDL_MUSTLOCK(picture) && !SDL_MUSTLOCK(target);
}

void blitKeyed(const SDL_Surface* picture, SDL_Surface* target, Rect place) {
    const ClippedBlit blit = clipToTarget(picture, target, place);
    if (blit.to.w == 0) return;
    const auto key = static_cast<std::uint16_t>(picture->format->colorkey);
    for (int row = 0; row < blit.to.h; ++row) {
        const auto* from = reinterpret_cast<const std::uint16_t*>(static_cast<const Uint8*>(picture->pixels) +
                                                                  (blit.fromY + row) * picture->pitch) +
                           blit.fromX;
        auto* to =
            reinterpret_cast<std::uint16_t*>(static_cast<Uint8*>(target->pixels) + (blit.to.y + row) * target->pitch) +
            blit.to.x;
        blitKeyedRow(from, to, blit.to.w, key);
    }
}
