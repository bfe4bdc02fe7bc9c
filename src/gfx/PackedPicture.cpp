#include "gfx/PackedPicture.h"

#include "board/StoryPages.h"
#include "gfx/AssetPath.h"
#include "platform/HelperThreads.h"
#include "platform/Messages.h"
#include "platform/PlainFile.h"
#include "platform/WholeFile.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace {
// Large pieces: a story picture is unpacked in a handful of reads and writes.
constexpr int CopyChunkBytes = 1 << 16;
// One buffer for each thread that unpacks; no allocation per file.
thread_local char copyBuffer[CopyChunkBytes];
constexpr unsigned MostUnpackThreads = 3;

// Copies at most MostUnpackedBytes; a damaged or hostile file that inflates
// further keeps what was unpacked up to there, as does one that ends early.
void copyUnpacked(gzFile packed, WholeFileWriter& unpacked) {
    std::int64_t total = 0;
    while (total < MostUnpackedBytes) {
        const int got = gzread(packed, copyBuffer, sizeof copyBuffer);
        if (got <= 0) return;
        const std::int64_t room = MostUnpackedBytes - total;
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(got, room));
        if (!unpacked.write(std::string_view(copyBuffer, count))) return;
        total += static_cast<std::int64_t>(count);
    }
}

// The unpacked files that could not be written, told in one line for all.
struct UnpackFailures {
    std::mutex lock;
    int count = 0;
    std::string first;
};

UnpackFailures failures;

void noteFailure(const std::string& problem) {
    const std::lock_guard<std::mutex> held(failures.lock);
    if (failures.count++ == 0) failures.first = problem;
}

void reportFailures() {
    const std::lock_guard<std::mutex> held(failures.lock);
    if (failures.count == 0) return;
    printMessage(std::to_string(failures.count) + " packed file" + (failures.count == 1 ? " was" : "s were") +
                 " not unpacked (" + failures.first + ")");
    failures.count = 0;
}

}  // namespace

void unpackPicture(const char* path) {
    const std::string packedPath = hostPath(path);
    const int descriptor = openPlainFile(packedPath);
    gzFile packed = descriptor >= 0 ? gzdopen(descriptor, "rb") : nullptr;
    if (descriptor >= 0 && packed == nullptr) close(descriptor);
    // Whole or not at all, in place of whatever was there (an older ".un",
    // or a link planted in its place, which is replaced, never written
    // through). Made afresh at every start, so a kill, not a power cut, is
    // what it must survive. A missing packed file still leaves an empty one.
    WholeFileWriter unpacked(packedPath + UnpackedSuffix, SharedFileMode, FileSync::None);
    if (packed != nullptr) {
        copyUnpacked(packed, unpacked);
        gzclose(packed);
    }
    if (!unpacked.commit()) noteFailure(unpacked.problem());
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

// The waiting thread takes its share of what is left.
void joinUnpacking() {
    unpackNextPaths();
    for (std::thread& thread : pending.threads) thread.join();
    pending.threads.clear();
    pending.paths.clear();
}

}  // namespace

void startUnpacking(std::vector<std::string> paths) {
    joinUnpacking();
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
    joinUnpacking();
    reportFailures();
}
