#include "replay/FrameCheck.h"

// The state on the stack needs its size, which only this exposes.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <cstddef>

std::uint16_t frameCheck(const SDL_Surface* frame) {
    const auto* pixels = static_cast<const std::uint8_t*>(frame->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * frame->format->BytesPerPixel;
    XXH64_hash_t hash = 0;
    if (static_cast<std::size_t>(frame->pitch) == rowBytes) {
        hash = XXH3_64bits(pixels, rowBytes * static_cast<std::size_t>(frame->h));
    } else {
        // Rows with padding at their ends: the padding is not the picture.
        XXH3_state_t state;
        XXH3_64bits_reset(&state);
        for (int y = 0; y < frame->h; ++y) XXH3_64bits_update(&state, pixels + y * frame->pitch, rowBytes);
        hash = XXH3_64bits_digest(&state);
    }
    return static_cast<std::uint16_t>(hash);
}
