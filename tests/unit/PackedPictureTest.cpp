/*
 * Packs small files with gzip, runs them through unpackPicture and compares the result, which
 * appears beside the input under the same name with ".un" added. The fixture gives the tests a
 * scratch folder, and the helpers read and write whole files in it. Missing input, plain input and
 * old output are covered as well as the normal case. For many files at once, startUnpacking takes
 * the list and finishUnpacking must return before an output is read. The last tests cover the size
 * limit and links standing where the output goes.
 */
#include "TestSupport.h"
#include "gfx/PackedPicture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class UnpackPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here skips the test body; with an empty folder, path() would name files in the
        // root directory.
        ASSERT_FALSE(scratch.path().empty());
        folder = scratch.path().string();
    }

    std::string path(const char* name) const { return folder + "/" + name; }

    const ScratchFolder scratch{"vorn-unpack"};
    std::string folder;
};

// A file that can't be opened also reads as empty, so tests that expect an empty output must check
// separately that it exists.
std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeGzip(const std::string& path, const std::vector<char>& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing writes out what zlib still holds and the gzip trailer, so the file is complete only
    // after this.
    gzclose(file);
}

TEST_F(UnpackPicture, OneMegabyteComesBackByteForByte) {
    std::vector<char> content(1 << 20);
    // The bytes vary along the file, so a block lost, repeated or out of place would show.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 7919) >> 3);
    writeGzip(path("big.vrn"), content);
    unpackPicture(path("big.vrn").c_str());
    EXPECT_EQ(readAll(path("big.vrn.un")), content);
}

TEST_F(UnpackPicture, OverwritesAnOlderUnpackedFile) {
    // Far longer than the three bytes that replace it: old bytes left behind the new ones would
    // show.
    writeAll(path("p.vrn.un"), std::vector<char>(5000, 'x'));
    writeGzip(path("p.vrn"), {'B', 'M', '1'});
    unpackPicture(path("p.vrn").c_str());
    EXPECT_EQ(readAll(path("p.vrn.un")), (std::vector<char>{'B', 'M', '1'}));
}

TEST_F(UnpackPicture, MissingInputLeavesAnEmptyOutput) {
    writeAll(path("gone.vrn.un"), {'o', 'l', 'd'});
    unpackPicture(path("gone.vrn").c_str());
    // Opening the file proves that it exists, which the empty read below can't.
    std::FILE* out = std::fopen(path("gone.vrn.un").c_str(), "rb");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_TRUE(readAll(path("gone.vrn.un")).empty());
}

TEST_F(UnpackPicture, PlainDataIsCopiedUnchanged) {
    const std::vector<char> plain{'n', 'o', 't', ' ', 'g', 'z', 'i', 'p', '\n'};
    writeAll(path("plain.vrn"), plain);
    // The input has no gzip header, so its bytes are passed on as they are.
    unpackPicture(path("plain.vrn").c_str());
    EXPECT_EQ(readAll(path("plain.vrn.un")), plain);
}

TEST_F(UnpackPicture, BackslashesNameTheSameFolders) {
    ASSERT_TRUE(std::filesystem::create_directories(path("sprites")));
    writeGzip(path("sprites/credits.vrn"), {'c'});
    // The path mixes both separators, while the output is looked for under forward slashes.
    const std::string gamePath = folder + "/sprites\\credits.vrn";
    unpackPicture(gamePath.c_str());
    EXPECT_EQ(readAll(path("sprites/credits.vrn.un")), (std::vector<char>{'c'}));
}

}  // namespace

namespace {

// Many pictures unpacked at once, over several threads: every unpacked file
// is whole, a missing packed file gives an empty one.
TEST_F(UnpackPicture, ManyAtOnceAreAllWhole) {
    std::vector<std::string> paths;
    std::vector<std::vector<char>> contents;
    for (int n = 1; n <= 12; ++n) {
        // Lengths run from 70,001 to 840,012 bytes and letters from 'b' to 'm', so outputs that
        // were cut short or swapped between threads would differ.
        contents.emplace_back(static_cast<std::size_t>(n) * 70001, static_cast<char>('a' + n));
        paths.push_back(path(("p" + std::to_string(n) + ".vrn").c_str()));
        writeGzip(paths.back(), contents.back());
    }
    // Added last, so that contents[i] still belongs to paths[i] for the twelve real files.
    paths.push_back(path("missing.vrn"));
    startUnpacking(paths);
    finishUnpacking();
    for (std::size_t i = 0; i < contents.size(); ++i) EXPECT_EQ(readAll(paths[i] + ".un"), contents[i]) << paths[i];
    EXPECT_TRUE(std::filesystem::exists(paths.back() + ".un"));
    EXPECT_TRUE(readAll(paths.back() + ".un").empty());
}

}  // namespace

namespace {

class UnpackLimits : public UnpackPicture {};

// A small file that inflates past the limit: zeros compress a thousand to one.
TEST_F(UnpackLimits, AFileThatInflatesPastTheLimitStopsThere) {
    gzFile file = gzopen(path("bomb.vrn").c_str(), "wb9");
    const std::vector<char> zeros(1 << 20, 0);
    // With <= the loop ends only once more than the limit has been written, so there is always
    // something to cut off.
    for (std::int64_t written = 0; written <= MostUnpackedBytes; written += static_cast<std::int64_t>(zeros.size())) {
        gzwrite(file, zeros.data(), static_cast<unsigned>(zeros.size()));
    }
    gzclose(file);
    unpackPicture(path("bomb.vrn").c_str());
    // The output is kept up to exactly the limit, not thrown away.
    EXPECT_EQ(std::filesystem::file_size(path("bomb.vrn.un")), static_cast<std::uintmax_t>(MostUnpackedBytes));
}

TEST_F(UnpackLimits, ALinkInPlaceOfTheOutputIsReplacedNotFollowed) {
    writeAll(path("target"), {'k', 'e', 'e', 'p'});
    std::filesystem::create_symlink(path("target"), path("p.vrn.un"));
    writeGzip(path("p.vrn"), {'B', 'M', '2'});
    unpackPicture(path("p.vrn").c_str());
    // is_symlink looks at the name itself; readAll would follow a link and couldn't tell the
    // difference.
    EXPECT_FALSE(std::filesystem::is_symlink(path("p.vrn.un")));
    EXPECT_EQ(readAll(path("p.vrn.un")), (std::vector<char>{'B', 'M', '2'}));
    EXPECT_EQ(readAll(path("target")), (std::vector<char>{'k', 'e', 'e', 'p'}));
}

TEST_F(UnpackLimits, ADanglingLinkCreatesNothingWhereItPoints) {
    // The link's target doesn't exist, so opening the output through the link would create it.
    std::filesystem::create_symlink(path("elsewhere"), path("q.vrn.un"));
    writeGzip(path("q.vrn"), {'B', 'M', '3'});
    unpackPicture(path("q.vrn").c_str());
    EXPECT_FALSE(std::filesystem::exists(path("elsewhere")));
    EXPECT_EQ(readAll(path("q.vrn.un")), (std::vector<char>{'B', 'M', '3'}));
}

}  // namespace
