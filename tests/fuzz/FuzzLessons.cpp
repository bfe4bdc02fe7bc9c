// lessons.txt as the game reads it: the lessons done, each once, in order
// and in range, whatever the file holds; what the player is shown about the
// file stays a few short printable lines.
#include "FuzzSupport.h"

#include "platform/LessonRecord.h"
#include "platform/TextFiles.h"

#include <algorithm>

namespace {

constexpr const char* FileName = "lessons.txt";
constexpr std::size_t LongestMessage = LongestWarningShown + 64;
constexpr std::size_t MostBytesHeld = std::size_t{8} << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(FileName, data, size);
    std::vector<std::string> warnings;
    AllocationPeak::start();
    const LessonRecordRead read = readLessonRecord(FileName, warnings);
    require(AllocationPeak::peak() <= MostBytesHeld, "reading the lessons holds little memory");
    requireShownMessages(warnings, MostWarningsShown + 1, LongestMessage);
    if (size > LargestTextFile) require(!read.readable && read.record.done.empty(), "a large file is refused");
    const std::vector<int>& done = read.record.done;
    require(std::is_sorted(done.begin(), done.end()) && std::adjacent_find(done.begin(), done.end()) == done.end(),
            "each lesson done once, in order");
    require(std::all_of(done.begin(), done.end(), [](int lesson) { return lesson >= 1 && lesson <= MostLessons; }),
            "only lesson numbers");

    // What the game writes back, it reads back the same, without a word.
    std::vector<std::string> again;
    require(parseLessonRecord(formatLessonRecord(read.record), FileName, again) == read.record && again.empty(),
            "the record written reads back unchanged");
    return 0;
}
