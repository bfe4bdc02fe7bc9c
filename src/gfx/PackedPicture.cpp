#include "gfx/PackedPicture.h"

#include "gfx/AssetPath.h"
#include "platform/HelperThreads.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
// Large pieces: a story picture is unpacked in a handful of reads and writes.
constexpr int CopyChunkBytes = 1 << 16;
// One buffer for each thread that unpacks; no allocation per file.
thread_local char copyBuffer[CopyChunkBytes];
constexpr unsigned MostUnpackThreads = 3;

// A fresh file at path: whatever was there (an older ".un", or a symbolic
// link planted in its place) is removed first, never written through.
int createFresh(const std::string& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool writeWhole(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t wrote = write(fd, bytes, count);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// Copies at most MostUnpackedBytes; a damaged or hostile file that inflates
// further keeps what was written up to there.
void copyUnpacked(gzFile packed, int unpacked) {
    std::int64_t total = 0;
    while (total < MostUnpackedBytes) {
        const int got = gzread(packed, copyBuffer, sizeof copyBuffer);
        if (got <= 0) return;
        const std::int64_t room = MostUnpackedBytes - total;
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(got, room));
        if (!writeWhole(unpacked, copyBuffer, count)) return;
        total += static_cast<std::int64_t>(count);
    }
}

}  // namespace

void unpackPicture(const char* path) {
    const std::string packedPath = hostPath(path);
    const std::string unpackedPath = packedPath + ".un";
    gzFile packed = gzopen(packedPath.c_str(), "rb");
    // The output is created (or emptied) even when the packed file is missing.
    const int unpacked = createFresh(unpackedPath);
    if (packed != nullptr && unpacked >= 0) copyUnpacked(packed, unpacked);
    if (packed != nullptr) gzclose(packed);
    if (unpacked >= 0) close(unpacked);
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
    // One core is left to the main thread, which starts SDL meanwhile; with
    // no helpers at all, finishUnpacking() does the whole of it.
    const unsigned threads = helperThreadsAllowed(MostUnpackThreads);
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
