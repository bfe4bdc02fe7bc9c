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
        char pattern[] = "/tmp/vorn-unpack-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string path(const char* name) const { return folder + "/" + name; }

    std::string folder;
};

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
    gzclose(file);
}

TEST_F(UnpackPicture, OneMegabyteComesBackByteForByte) {
    std::vector<char> content(1 << 20);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 7919) >> 3);
    writeGzip(path("big.vrn"), content);
    unpackPicture(path("big.vrn").c_str());
    EXPECT_EQ(readAll(path("big.vrn.un")), content);
}

TEST_F(UnpackPicture, OverwritesAnOlderUnpackedFile) {
    writeAll(path("p.vrn.un"), std::vector<char>(5000, 'x'));
    writeGzip(path("p.vrn"), {'B', 'M', '1'});
    unpackPicture(path("p.vrn").c_str());
    EXPECT_EQ(readAll(path("p.vrn.un")), (std::vector<char>{'B', 'M', '1'}));
}

TEST_F(UnpackPicture, MissingInputLeavesAnEmptyOutput) {
    writeAll(path("gone.vrn.un"), {'o', 'l', 'd'});
    unpackPicture(path("gone.vrn").c_str());
    std::FILE* out = std::fopen(path("gone.vrn.un").c_str(), "rb");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_TRUE(readAll(path("gone.vrn.un")).empty());
}

TEST_F(UnpackPicture, PlainDataIsCopiedUnchanged) {
    const std::vector<char> plain{'n', 'o', 't', ' ', 'g', 'z', 'i', 'p', '\n'};
    writeAll(path("plain.vrn"), plain);
    unpackPicture(path("plain.vrn").c_str());
    EXPECT_EQ(readAll(path("plain.vrn.un")), plain);
}

TEST_F(UnpackPicture, BackslashesNameTheSameFolders) {
    ASSERT_EQ(std::system(("mkdir -p " + folder + "/sprites").c_str()), 0);
    writeGzip(path("sprites/credits.vrn"), {'c'});
    const std::string gamePath = folder + "/sprites\\credits.vrn";
    unpackPicture(gamePath.c_str());
    EXPECT_EQ(readAll(path("sprites/credits.vrn.un")), (std::vector<char>{'c'}));
}

}  // namespace

namespace {

// Many pictures unpacked and loaded at once, over several threads: every
// unpacked file is whole and each picture comes back in its path's place.
TEST_F(UnpackPicture, ManyAtOnceComeBackInOrder) {
    std::vector<std::string> paths;
    for (int width = 1; width <= 12; ++width) {
        SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, width * 10, 7, 16, 0xF800, 0x07E0, 0x001F, 0);
        const std::string bmp = path(("p" + std::to_string(width) + ".bmp").c_str());
        ASSERT_EQ(SDL_SaveBMP(picture, bmp.c_str()), 0);
        SDL_FreeSurface(picture);
        paths.push_back(path(("p" + std::to_string(width) + ".vrn").c_str()));
        writeGzip(paths.back(), readAll(bmp));
    }
    paths.push_back(path("missing.vrn"));
    const std::vector<SDL_Surface*> pictures = unpackAndLoadPictures(paths);
    ASSERT_EQ(pictures.size(), paths.size());
    for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
        ASSERT_NE(pictures[i], nullptr) << paths[i];
        EXPECT_EQ(pictures[i]->w, static_cast<int>(i + 1) * 10);
        EXPECT_EQ(readAll(paths[i] + ".un"), readAll(path(("p" + std::to_string(i + 1) + ".bmp").c_str())));
        SDL_FreeSurface(pictures[i]);
    }
    // A missing packed file: an empty unpacked file, and no picture.
    EXPECT_EQ(pictures.back(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(paths.back() + ".un"));
}

}  // namespace
