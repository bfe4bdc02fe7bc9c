// "ach.vrn" as the game reads it: an achievement counts as reached exactly
// when its marker stands in the record's first 16 bytes, before any zero
// byte, and a replay carries no more than that start of the record.
#include "FuzzSupport.h"

#include "achievements/AchievementRecord.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(AchievementRecordPath, data, size);
    UnlockFlags unlocked{};
    readAchievementUnlocks(unlocked);
    const std::size_t counted = std::min(size, AchievementCountedBytes);
    const std::uint8_t* const textEnd = std::find(data, data + counted, std::uint8_t{0});
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        const bool marked = std::find(data, textEnd, AchievementMarker[i]) != textEnd;
        require(unlocked[i] == (marked ? 1 : 0), "an achievement is reached exactly when its marker is there");
    }

    const std::string start = readAchievementRecordStart();
    require(start == std::string(reinterpret_cast<const char*>(data), counted), "a replay carries the record's start");
    return 0;
}
