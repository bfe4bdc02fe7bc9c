#pragma once
// Owning handles of SDL surfaces: freed with SDL_FreeSurface when the handle
// goes, so no owner writes its own destructor.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <memory>

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Empty (nullptr) for a picture that could not be loaded, as the game expects.
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

template <std::size_t Count>
using SurfaceHandles = std::array<SurfaceHandle, Count>;
