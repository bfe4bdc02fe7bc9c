#pragma once
// "ach.vrn": one marker byte appended each time an achievement is reached.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int AchievementCount = 4;
constexpr std::array<std::uint8_t, AchievementCount> AchievementMarker{0xAC, 0x60, 0x23, 0x7E};
constexpr std::array<int, AchievementCount> AchievementTotal{192, 384, 576, 768};

constexpr const char* AchievementRecordPath = "ach.vrn";
// Only the start of the record counts.
constexpr std::size_t AchievementCountedBytes = 16;

using UnlockFlags = std::array<std::uint8_t, AchievementCount>;

// Appends the markers of the achievements 1..4 given, in their order, all
// of them or none; a record that cannot be written loses them, with one line
// on standard error.
void appendAchievementMarkers(const std::vector<int>& achievements);

// Sets the flags of the markers found in the first 16 bytes of the record, up
// to the first zero byte. Never clears a flag.
void readAchievementUnlocks(UnlockFlags& unlocked);

// The counted start of the record as it stands (empty when there is none),
// and a record replaced by such a start: a replay carries the record its game
// started with.
std::string readAchievementRecordStart();
void replaceAchievementRecord(const std::string& start);
