#include "gfx/Present.h"

void presentFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (frame == nullptr || window == nullptr) return;
    SDL_UpperBlit(frame, nullptr, window, nullptr);
    SDL_Flip(window);
}
