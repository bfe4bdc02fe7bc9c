// "ach.vrn" as the game reads it: an achievement counts as reached exactly
// when its marker stands in the record's first 64 KiB, before any zero byte,
// and a replay carries the markers held, each once. A marker added then
// reads back with every marker held before, within the 16 bytes that any
// Vorn reads.
#include "FuzzSupport.h"

#include "achievements/AchievementRecord.h"

#include <algorithm>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(AchievementRecordPath, data, size);
    UnlockFlags unlocked{};
    readAchievementUnlocks(unlocked);
    const std::size_t counted = std::min(size, AchievementReadBytes);
    const std::uint8_t* const textEnd = std::find(data, data + counted, std::uint8_t{0});
    std::string held;
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        const bool marked = std::find(data, textEnd, AchievementMarker[i]) != textEnd;
        require(unlocked[i] == (marked ? 1 : 0), "an achievement is reached exactly when its marker is there");
        if (marked) held += static_cast<char>(AchievementMarker[i]);
    }
    require(readAchievementRecordStart() == held, "a replay carries the markers held, each once");

    const int added = size == 0 ? 1 : data[size - 1] % AchievementCount + 1;
    appendAchievementMarkers({added});
    UnlockFlags after{};
    readAchievementUnlocks(after);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool expected = unlocked[i] != 0 || static_cast<int>(i) + 1 == added;
        require(after[i] == (expected ? 1 : 0), "a marker added counts beside every marker held");
    }
    const bool rewritten = unlocked[static_cast<std::size_t>(added - 1)] == 0;
    require(!rewritten || std::filesystem::file_size(AchievementRecordPath) <= AchievementCountedBytes,
            "a record written holds its markers within the bytes every Vorn reads");
    return 0;
}
