#include "gfx/Present.h"

#include "gfx/SurfaceCopy.h"

void presentFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (frame == nullptr || window == nullptr) return;
    copyWholeSurface(frame, window);
    SDL_Flip(window);
}
