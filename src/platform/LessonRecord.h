#pragma once
// "lessons.txt" in the player's folder: what First steps, the tutorial, has
// to remember between runs. Plain text, `#` comments and blank lines allowed:
//
//     # Vorn's First steps, kept between runs.
//     done = 1 2 3        (the lessons finished, by number)
//     offered = true      (the title has offered the lessons once)
//
// Only text and files here: the tutorial decides what the record means.
#include <string>
#include <vector>

constexpr const char* LessonRecordFileName = "lessons.txt";
// The lessons are numbered from 1 to at most this.
constexpr int MostLessons = 16;

struct LessonRecord {
    // The numbers of the lessons finished, each once, in rising order.
    std::vector<int> done;
    bool offered = false;

    bool operator==(const LessonRecord& other) const { return done == other.done && offered == other.offered; }
};

// The record a file's text holds. Each damaged or unknown line, and each
// word of `done` that is no lesson number, is skipped with one warning
// "FILE:LINE: why".
LessonRecord parseLessonRecord(const std::string& text, const std::string& fileName,
                               std::vector<std::string>& warnings);

// The text of a file that parseLessonRecord reads back unchanged.
std::string formatLessonRecord(const LessonRecord& record);

struct LessonRecordRead {
    LessonRecord record;
    // False when a file is there that could not be read (too large, not a
    // plain file, unreadable): it must then not be written over.
    bool readable = true;
};

// Reads the file at path: a missing one gives an empty record without a
// word; warnings as addShownWarnings shows them (platform/TextFiles.h).
LessonRecordRead readLessonRecord(const std::string& path, std::vector<std::string>& warnings);

// Writes the file whole or not at all; on failure problem says why.
bool writeLessonRecord(const std::string& path, const LessonRecord& record, std::string& problem);
