#include "achievements/AchievementRecord.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* RecordPath = "ach.vrn";
// Only the start of the record counts.
constexpr std::size_t CountedBytes = 16;
}  // namespace

void appendAchievementMarker(int achievement) {
    if (achievement < 1 || achievement > AchievementCount) return;
    std::FILE* file = std::fopen(RecordPath, "a");
    if (file == nullptr) return;
    std::fputc(AchievementMarker[static_cast<std::size_t>(achievement - 1)], file);
    std::fclose(file);
}

void readAchievementUnlocks(UnlockFlags& unlocked) {
    std::FILE* file = std::fopen(RecordPath, "r");
    if (file == nullptr) return;
    char text[CountedBytes + 1] = {};
    const std::size_t got = std::fread(text, 1, CountedBytes, file);
    text[got] = '\0';
    std::fclose(file);
    // Read as text: a zero byte ends it and hides whatever follows.
    const std::size_t length = std::strlen(text);
    for (int i = 0; i < AchievementCount; ++i) {
        const char marker = static_cast<char>(AchievementMarker[static_cast<std::size_t>(i)]);
        if (std::memchr(text, marker, length) != nullptr) unlocked[static_cast<std::size_t>(i)] = 1;
    }
}
