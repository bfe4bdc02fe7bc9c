// lessons.txt, what First steps keeps between runs: its text both ways, its
// damaged lines skipped one warning each, and a file it cannot read left alone.
#include "platform/LessonRecord.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(LessonRecord, FormattedTextReadsBackTheSame) {
    const LessonRecord cases[] = {{{}, false}, {{1}, true}, {{1, 2, 3, 8}, false}, {{MostLessons}, true}};
    for (const LessonRecord& record : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(parseLessonRecord(formatLessonRecord(record), "lessons.txt", warnings), record);
        EXPECT_TRUE(warnings.empty());
    }
    EXPECT_EQ(formatLessonRecord({{2, 5}, true}),
              "# Vorn's First steps, kept between runs.\ndone = 2 5\noffered = true\n");
}

TEST(LessonRecord, LessonsAreKeptOnceInOrderWhateverTheLineHolds) {
    std::vector<std::string> warnings;
    const LessonRecord read = parseLessonRecord("done = 3 1  3\t2 # a comment\noffered=true\n", "f", warnings);
    EXPECT_EQ(read, (LessonRecord{{1, 2, 3}, true}));
    EXPECT_TRUE(warnings.empty());
}

TEST(LessonRecord, DamagedLinesAreSkippedWithOneWarningEach) {
    struct Case {
        std::string line;
        LessonRecord read;
        std::string warning;
    };
    const std::string most = std::to_string(MostLessons);
    const Case cases[] = {
        {"done = 1 x 2", {{1, 2}, false}, "done takes lesson numbers 1 to " + most + ", not \"x\" (skipped)"},
        {"done = 0", {{}, false}, "done takes lesson numbers 1 to " + most + ", not \"0\" (skipped)"},
        {"done = 17 4", {{4}, false}, "done takes lesson numbers 1 to " + most + ", not \"17\" (skipped)"},
        {"done = 007", {{}, false}, "done takes lesson numbers 1 to " + most + ", not \"007\" (skipped)"},
        {"offered = yes", {{}, false}, "offered takes true or false, not \"yes\", skipped"},
        {"lesson = 3", {{}, false}, "unknown key \"lesson\", line skipped"},
        {"done", {{}, false}, "not a \"key = value\" line, skipped"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(parseLessonRecord("# kept\n" + c.line + "\n", "lessons.txt", warnings), c.read) << c.line;
        EXPECT_EQ(warnings, std::vector<std::string>{"lessons.txt:2: " + c.warning}) << c.line;
    }
}

TEST(LessonRecord, AMissingFileIsAnEmptyRecordAndAFolderIsRefusedAndKept) {
    const ScratchFolder scratch("vorn-lessons");
    ASSERT_FALSE(scratch.path().empty());
    std::vector<std::string> warnings;
    const LessonRecordRead missing = readLessonRecord((scratch.path() / "lessons.txt").string(), warnings);
    EXPECT_TRUE(missing.readable);
    EXPECT_EQ(missing.record, LessonRecord{});
    EXPECT_TRUE(warnings.empty());

    const std::filesystem::path folder = scratch.path() / "lessons-folder";
    std::filesystem::create_directory(folder);
    const LessonRecordRead refused = readLessonRecord(folder.string(), warnings);
    EXPECT_FALSE(refused.readable);
    EXPECT_EQ(warnings.size(), 1u);

    std::string problem;
    const std::string path = (scratch.path() / "lessons.txt").string();
    ASSERT_TRUE(writeLessonRecord(path, {{4}, true}, problem)) << problem;
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, formatLessonRecord({{4}, true}));
}

}  // namespace
