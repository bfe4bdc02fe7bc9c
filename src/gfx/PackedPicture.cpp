#include "gfx/PackedPicture.h"

#include "gfx/AssetPath.h"

#include <cstdio>
#include <string>
#include <zlib.h>

namespace {
constexpr int CopyChunkBytes = 128;
}  // namespace

void unpackPicture(const char* path) {
    const std::string packedPath = hostPath(path);
    const std::string unpackedPath = packedPath + ".un";
    gzFile packed = gzopen(packedPath.c_str(), "rb");
    // The output is created (or emptied) even when the packed file is missing.
    std::FILE* unpacked = std::fopen(unpackedPath.c_str(), "wb");
    if (packed == nullptr || unpacked == nullptr) {
        if (packed != nullptr) gzclose(packed);
        if (unpacked != nullptr) std::fclose(unpacked);
        return;
    }
    char buffer[CopyChunkBytes];
    for (int got = gzread(packed, buffer, sizeof buffer); got > 0; got = gzread(packed, buffer, sizeof buffer)) {
        std::fwrite(buffer, 1, static_cast<std::size_t>(got), unpacked);
    }
    gzclose(packed);
    std::fclose(unpacked);
}
