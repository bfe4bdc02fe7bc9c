#include "achievements/AchievementRecord.h"

#include "platform/WholeFile.h"

#include <cstdio>
#include <cstring>

void appendAchievementMarkers(const std::vector<int>& achievements) {
    std::string markers;
    for (const int achievement : achievements) {
        if (achievement < 1 || achievement > AchievementCount) continue;
        markers += static_cast<char>(AchievementMarker[static_cast<std::size_t>(achievement - 1)]);
    }
    if (markers.empty()) return;
    // The record only grows: the markers are added whole, never by a copy of
    // the record, so that a full disk or a kill leaves it as it was or with
    // all of them.
    std::string problem;
    if (appendFileWhole(AchievementRecordPath, markers, problem)) return;
    std::fprintf(stderr, "vorn: the achievements reached were not kept: %s\n", problem.c_str());
}

void readAchievementUnlocks(UnlockFlags& unlocked) {
    std::FILE* file = std::fopen(AchievementRecordPath, "r");
    if (file == nullptr) return;
    char text[AchievementCountedBytes + 1] = {};
    const std::size_t got = std::fread(text, 1, AchievementCountedBytes, file);
    text[got] = '\0';
    std::fclose(file);
    // Read as text: a zero byte ends it and hides whatever follows.
    const std::size_t length = std::strlen(text);
    for (int i = 0; i < AchievementCount; ++i) {
        const char marker = static_cast<char>(AchievementMarker[static_cast<std::size_t>(i)]);
        if (std::memchr(text, marker, length) != nullptr) unlocked[static_cast<std::size_t>(i)] = 1;
    }
}

std::string readAchievementRecordStart() {
    std::FILE* file = std::fopen(AchievementRecordPath, "rb");
    if (file == nullptr) return "";
    std::string start(AchievementCountedBytes, '\0');
    start.resize(std::fread(start.data(), 1, start.size(), file));
    std::fclose(file);
    return start;
}

void replaceAchievementRecord(const std::string& start) {
    std::string problem;
    if (replaceFileWhole(AchievementRecordPath, start, problem, AnyoneFileMode)) return;
    std::fprintf(stderr, "vorn: the achievement record of the replay was not set: %s\n", problem.c_str());
}
