// The player's text files: read within a bound whatever lies at the path,
// warnings safe for a terminal and few enough to read, and a file replaced
// whole or left as it was.
#include "platform/TextFiles.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The unnamed stream is destroyed at the end of the statement, so the text is flushed and the file
// closed before the caller goes on.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A directory iterator gives its entries in no particular order, so a test that expects more than
// one name would have to sort the result first.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(TextFiles, WhatLiesAtThePathIsReadOnlyWhenItIsASmallPlainFile) {
    const ScratchFolder scratch("vorn-text");
    // These two files sit on either side of the bound: exactly LargestTextFile bytes must still be
    // read, and a single byte more must be refused.
    writeFile(scratch.file("full"), std::string(LargestTextFile, 'a'));
    writeFile(scratch.file("over"), std::string(LargestTextFile + 1, 'a'));
    // Fifty megabytes on paper, none on disk: refused before a byte is read.
    writeFile(scratch.file("huge"), "");
    fs::resize_file(scratch.file("huge"), 50u << 20);
    fs::create_directory(scratch.file("folder"));
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(mkfifo(scratch.file("pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        TextFileState state;
        // "@" stands for the file's path.
        std::string problem;
    };
    const Case cases[] = {
        {"missing", TextFileState::Missing, ""},
        {"full", TextFileState::Read, ""},
        {"over", TextFileState::Refused, "@: larger than 64 KiB"},
        {"huge", TextFileState::Refused, "@: larger than 64 KiB"},
        {"folder", TextFileState::Refused, "@: not a plain file"},
        {"pipe", TextFileState::Refused, "@: not a plain file"},
        // Not missing: something is in the way, and the warning says what.
        {"full/inside", TextFileState::Unreadable, "cannot read @: Not a directory"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch.file(c.name);
        const TextFile file = readTextFile(path);
        EXPECT_EQ(file.state, c.state) << c.name;
        std::string problem = c.problem;
        // The path is known only at run time, so it is put in here. An empty problem has no "@":
        // find would give npos and replace would throw.
        if (!problem.empty()) problem.replace(problem.find('@'), 1, path);
        EXPECT_EQ(file.problem, problem) << c.name;
        // Text comes back only with the state Read, and the one such case is "full", whose size is
        // the bound itself; a refused file must not hand over a first part.
        EXPECT_EQ(file.text.size(), c.state == TextFileState::Read ? LargestTextFile : 0) << c.name;
    }
}

TEST(TextFiles, BytesOutsidePrintableAsciiAreEscaped) {
    // The NUL case passes its length, as a string made from the bare literal would end at the NUL.
    // 0x1f and 0x7f lie just outside the printable range 0x20..0x7e. A backslash already in the
    // text stays single, so escaped text cannot be turned back without doubt.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, ~ and \\ too", "plain text, ~ and \\ too"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x01\x1f\x7f\x80\xff", "\\x01\\x1f\\x7f\\x80\\xff"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(escapedText(text), escaped);
}

TEST(TextFiles, FiveWarningsAreShownThenTheRestCounted) {
    // Each warning ends in a control byte, so the listed lines also show that addShownWarnings
    // escapes what it adds.
    const auto warnings = [](int count) {
        std::vector<std::string> made;
        for (int i = 1; i <= count; ++i) made.push_back("f:" + std::to_string(i) + ": bad\x01");
        return made;
    };
    // With five shown, 6 warnings leave 1 and 12 leave 7. The 6 is there for the singular
    // "warning", and the 5 to show that an exact fit gets no closing line.
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {5, ""}, {6, "f: ... and 1 more warning"}, {12, "f: ... and 7 more warnings"}};
    for (const auto& [count, last] : cases) {
        std::vector<std::string> shown{"kept before"};
        addShownWarnings("f", warnings(count), shown);
        const std::size_t listed = std::min<std::size_t>(count, MostWarningsShown);
        // One entry was there before, then come the listed warnings and perhaps the closing count:
        // for 12 warnings 1 + 5 + 1 = 7. A wrong size ends the test here, because the indexing
        // below relies on it.
        ASSERT_EQ(shown.size(), 1 + listed + (last.empty() ? 0 : 1)) << count;
        EXPECT_EQ(shown[0], "kept before");
        if (listed > 0) {
            EXPECT_EQ(shown[listed], "f:" + std::to_string(listed) + ": bad\\x01");
        }
        if (!last.empty()) {
            EXPECT_EQ(shown.back(), last);
        }
    }
}

TEST(TextFiles, ALongWarningIsCutBetweenWholeEscapes) {
    std::vector<std::string> shown;
    addShownWarnings("f", {"f:1: " + std::string(LongestWarningShown, '\x01')}, shown);
    // "f:1: " and 48 escapes of 4 characters make 197; a 49th would pass 200.
    std::string expected = "f:1: ";
    for (int i = 0; i < 48; ++i) expected += "\\x01";
    EXPECT_EQ(shown, std::vector<std::string>{expected + "..."});
}

TEST(TextFiles, AFileIsReplacedWholeAndNoTemporaryFileStays) {
    const ScratchFolder scratch("vorn-text");
    // The test makes no "kept" folder itself before the first call. That call covers a file that
    // is not there yet, the second one that is.
    const std::string path = scratch.file("kept/best-games.txt");
    std::string problem;
    ASSERT_TRUE(replaceFileWhole(path, "first\n", problem)) << problem;
    ASSERT_TRUE(replaceFileWhole(path, "second\n", problem)) << problem;
    EXPECT_EQ(readFile(path), "second\n");
    // Comparing the whole listing catches a leftover temporary file whatever its name.
    EXPECT_EQ(namesIn(scratch.path() / "kept"), std::vector<std::string>{"best-games.txt"});
}

}  // namespace
