#include "gfx/PackedPicture.h"

#include "gfx/AssetPath.h"
#include "gfx/Picture.h"

#include <cstdio>
#include <string>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
// Large pieces: a story picture is unpacked in a handful of reads and writes.
constexpr int CopyChunkBytes = 1 << 16;
// One buffer for each thread that unpacks; no allocation per file.
thread_local char copyBuffer[CopyChunkBytes];
constexpr unsigned MostUnpackThreads = 4;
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
    for (int got = gzread(packed, copyBuffer, sizeof copyBuffer); got > 0;
         got = gzread(packed, copyBuffer, sizeof copyBuffer)) {
        std::fwrite(copyBuffer, 1, static_cast<std::size_t>(got), unpacked);
    }
    gzclose(packed);
    std::fclose(unpacked);
}

std::vector<SDL_Surface*> unpackAndLoadPictures(const std::vector<std::string>& paths) {
    std::vector<SDL_Surface*> pictures(paths.size(), nullptr);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            unpackPicture(paths[i].c_str());
            pictures[i] = loadPicture((paths[i] + ".un").c_str());
        }
    };
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), MostUnpackThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return pictures;
}
