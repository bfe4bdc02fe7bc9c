#include "gfx/PackedPicture.h"

#include "gfx/AssetPath.h"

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
constexpr unsigned MostUnpackThreads = 3;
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

namespace {

struct PendingUnpacking {
    std::vector<std::string> paths;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
};

PendingUnpacking pending;

void unpackNextPaths() {
    for (std::size_t i = pending.next++; i < pending.paths.size(); i = pending.next++) {
        unpackPicture(pending.paths[i].c_str());
    }
}

}  // namespace

void startUnpacking(std::vector<std::string> paths) {
    finishUnpacking();
    pending.paths = std::move(paths);
    pending.next = 0;
    // One core is left to the main thread, which starts SDL meanwhile.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned threads = std::min(std::max(cores, 2u) - 1, MostUnpackThreads);
    for (unsigned i = 0; i < threads; ++i) pending.threads.emplace_back(unpackNextPaths);
    // A process that ends early (SDL cannot start) still waits for the files.
    static const bool waitsAtExit = std::atexit(finishUnpacking) == 0;
    static_cast<void>(waitsAtExit);
}

void finishUnpacking() {
    // The waiting thread takes its share of what is left.
    unpackNextPaths();
    for (std::thread& thread : pending.threads) thread.join();
    pending.threads.clear();
    pending.paths.clear();
}
