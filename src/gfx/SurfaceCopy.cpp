/*
 * Copies or clears a whole surface with a single memcpy or memset when formats and extents allow
 * it, and hands the other cases to SDL's own blit or fill.
 */
#include "gfx/SurfaceCopy.h"

#include <cstring>

namespace {

// Paletted surfaces never match, since equal indices may stand for different colours.
bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask &&
           a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->palette == nullptr && b->palette == nullptr;
}

}  // namespace

bool copiesWhole(const SDL_Surface* from, const SDL_Surface* to) {
    // Equal pitch matters because the copy takes pitch * h bytes, row padding included.
    return from != nullptr && to != nullptr && from->w == to->w && from->h == to->h && from->pitch == to->pitch &&
           sameFormat(from->format, to->format) && (from->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) == 0;
}

void copyWholeSurface(SDL_Surface* from, SDL_Surface* to) {
    if (from == nullptr || to == nullptr) return;
    if (!copiesWhole(from, to)) {
        SDL_UpperBlit(from, nullptr, to, nullptr);
        return;
    }
    const bool lock = SDL_MUSTLOCK(to) != 0;
    // When the lock fails, the destination keeps its old pixels.
    if (lock && SDL_LockSurface(to) != 0) return;
    std::memcpy(to->pixels, from->pixels, static_cast<std::size_t>(from->pitch) * static_cast<std::size_t>(from->h));
    if (lock) SDL_UnlockSurface(to);
}

void clearToBlack(SDL_Surface* to, SDL_Rect* rect) {
    if (to == nullptr) return;
    const Uint32 black = SDL_MapRGB(to->format, 0, 0, 0);
    const SDL_Rect& clip = to->clip_rect;
    // On a 640x480 surface, a rectangle at (-5, -5) of 700x500 reaches 695 and 495, so it counts
    // as whole and comes back as (0, 0, 640, 480).
    const bool whole = rect != nullptr && rect->x <= 0 && rect->y <= 0 && rect->x + rect->w >= to->w &&
                       rect->y + rect->h >= to->h && clip.x == 0 && clip.y == 0 && clip.w == to->w && clip.h == to->h;
    // Zero bytes are black only where black maps to 0; a format with alpha in its top byte gives
    // 0xFF000000 and takes SDL's fill.
    if (!whole || black != 0 || SDL_MUSTLOCK(to) || to->pixels == nullptr) {
        SDL_FillRect(to, rect, black);
        return;
    }
    std::memset(to->pixels, 0, static_cast<std::size_t>(to->pitch) * static_cast<std::size_t>(to->h));
    // As SDL leaves it: the rectangle cut to what was filled.
    *rect = clip;
}
