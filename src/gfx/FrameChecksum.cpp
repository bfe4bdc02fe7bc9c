/*
 * Chains one zlib CRC through the rows, so the result equals a single CRC over the rows laid end
 * to end.
 */
#include "gfx/FrameChecksum.h"

#include <zlib.h>

std::uint32_t frameChecksum(const SDL_Surface* frame) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* row = static_cast<const Bytef*>(frame->pixels);
    const uInt rowBytes = static_cast<uInt>(frame->w * frame->format->BytesPerPixel);
    for (int y = 0; y < frame->h; ++y, row += frame->pitch) crc = crc32(crc, row, rowBytes);
    return static_cast<std::uint32_t>(crc);
}
