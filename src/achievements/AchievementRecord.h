#pragma once
// "ach.vrn": the markers of the achievements reached, one byte each.
//
// The record counts a marker held anywhere in its first 64 KiB, up to its
// first zero byte. Earlier Vorns appended a marker at every game that
// reached its total and counted only the first 16 bytes, so that a record
// grown past them hid the markers appended later: those now count too.
// A marker is added only when the record does not hold it yet: appended to
// a record of markers alone that stays within 16 bytes (what any Vorn
// reads), otherwise the record is written anew, whole or not at all, as the
// markers it holds and the new ones, each once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int AchievementCount = 4;
constexpr std::array<std::uint8_t, AchievementCount> AchievementMarker{0xAC, 0x60, 0x23, 0x7E};
constexpr std::array<int, AchievementCount> AchievementTotal{192, 384, 576, 768};

constexpr const char* AchievementRecordPath = "ach.vrn";
// What earlier Vorns read of the record, and the most a replay carries.
constexpr std::size_t AchievementCountedBytes = 16;
// The most of the record read: a record the game wrote is a few bytes (an
// earlier Vorn's one byte a game at most), a larger one is damage.
constexpr std::size_t AchievementReadBytes = 64 * 1024;

using UnlockFlags = std::array<std::uint8_t, AchievementCount>;

// The record as the game finds it.
struct AchievementRecord {
    // False when something is there that could not be read, or is not a
    // plain file (a pipe, a folder): it is then never written over.
    bool readable = true;
    // Why it could not be read, naming the file.
    std::string problem;
    // The markers counted, each once, in the order of the achievements.
    std::string held;
    // A plain file (not a link) of nothing but markers, this many bytes: a
    // marker may be appended to it.
    bool onlyMarkers = true;
    std::size_t size = 0;
};

AchievementRecord readAchievementRecord();

// Adds the markers of the achievements 1..4 given that the record does not
// hold yet, all of them or none; a record that cannot be written (or read)
// loses them, with one line on standard error.
void appendAchievementMarkers(const std::vector<int>& achievements);

// Sets the flags of the markers the record holds. Never clears a flag.
void readAchievementUnlocks(UnlockFlags& unlocked);

// The markers the record holds, each once (empty when there is none), and a
// record replaced by such a start: a replay carries the record its game
// started with.
std::string readAchievementRecordStart();
void replaceAchievementRecord(const std::string& start);
