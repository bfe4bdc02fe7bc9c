// A replay file as it lies on disk, gzip layer and all, read as the game
// reads it: a damaged, truncated, foreign or far too large file is refused
// with a few printable words, in bounded memory.
#include "FuzzSupport.h"

#include "replay/ReplayFile.h"

namespace {
constexpr const char* FileName = "game.vrnreplay";
constexpr std::size_t LongestProblem = 200;
// The unpacked file is at most 64 MiB; it is read and taken apart without
// a second copy of it.
constexpr std::size_t MostBytesHeld = std::size_t{160} << 20;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(FileName, data, size);
    Replay replay;
    std::string problem;
    AllocationPeak::start();
    const bool loaded = loadReplay(FileName, replay, problem);
    require(AllocationPeak::peak() <= MostBytesHeld, "reading a replay holds bounded memory");
    const bool gzip = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    require(gzip || problem == "not a Vorn replay", "a file that does not open as gzip is no replay");
    if (loaded) {
        require(problem.empty() && printable(replay.header.gameVersion), "a replay taken is whole");
    } else {
        require(!problem.empty() && printable(problem) && problem.size() <= LongestProblem,
                "a refusal says why in a few words");
    }
    return 0;
}
