/*
 * Keeps the achievement record as a plain run of marker bytes. Reaching an achievement appends one
 * byte, and reading looks for each marker among the counted bytes at the start. Appending does not
 * look for duplicates, so a repeated marker uses up one of those 16 bytes. The start can also be
 * copied out and written back, both in binary mode.
 */
#include "achievements/AchievementRecord.h"

#include <cstdio>
#include <cstring>

void appendAchievementMarker(int achievement) {
    if (achievement < 1 || achievement > AchievementCount) return;
    std::FILE* file = std::fopen(AchievementRecordPath, "a");
    if (file == nullptr) return;
    std::fputc(AchievementMarker[static_cast<std::size_t>(achievement - 1)], file);
    std::fclose(file);
}

void readAchievementUnlocks(UnlockFlags& unlocked) {
    std::FILE* file = std::fopen(AchievementRecordPath, "r");
    if (file == nullptr) return;
    // One byte more than is ever read, so the terminator fits even when all 16 arrive.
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
    // A short read shrinks the string to the bytes that really arrived, with no zero padding.
    start.resize(std::fread(start.data(), 1, start.size(), file));
    std::fclose(file);
    return start;
}

void replaceAchievementRecord(const std::string& start) {
    std::FILE* file = std::fopen(AchievementRecordPath, "wb");
    if (file == nullptr) return;
    std::fwrite(start.data(), 1, start.size(), file);
    std::fclose(file);
}
