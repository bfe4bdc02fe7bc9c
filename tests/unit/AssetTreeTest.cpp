// The generated picture tree: every picture the game loads is there, with
// the size the game's layout needs; pure green appears exactly in the
// pictures that are meant to be see-through; the desktop icons are there in
// each size, apart from the game's data; and the generator writes the same
// bytes on every run.
#include "TestSupport.h"
#include "board/Geometry.h"
#include "board/StoryPages.h"
#include "gfx/Pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The grid pictures are checked as squares of this side: it serves as their height too, although
// only the column count goes into it.
constexpr int GridSize = CellSize * GridColumns;
constexpr int ItemSize = 55;
constexpr int IconSize = 32;
constexpr int IconDepth = 24;

// Whether a picture holds pure green. See-through pictures do: the game
// makes pure green transparent. The tiles and the grid are keyed by the game
// too, but every pixel of them is wall or track: green there would let the
// picture below show through and move a wall, so they hold none.
enum class Green { Present, Absent };

// Chooses how loadCase opens the file: straight through SDL, or unpacked into memory first. That a
// .vrn file really is a gzip stream is checked in AssetListTest with gzdirect, since gzread also
// passes unpacked files through.
enum class Packing { Plain, Gzip };

struct PictureCase {
    // Relative to the data tree. It is also the key by which a Placement finds its picture, so the
    // two lists must spell it alike.
    std::string path;
    int width;
    int height;
    Green green;
    Packing packing = Packing::Plain;
};

// GoogleTest prints a failing case with this. The suites below give no name generator, so their
// test names end in a bare index, and the path printed here is what tells which picture failed.
std::ostream& operator<<(std::ostream& out, const PictureCase& picture) { return out << picture.path; }

// Both ends are included and the numbers are not padded: "sprites/squares/", 1, 7, ".bmp" adds
// seven cases, sprites/squares/1.bmp to sprites/squares/7.bmp.
void addNumbered(std::vector<PictureCase>& cases, const std::string& prefix, int first, int last,
                 const std::string& suffix, int width, int height, Green green, Packing packing = Packing::Plain) {
    for (int i = first; i <= last; ++i)
        cases.push_back({prefix + std::to_string(i) + suffix, width, height, green, packing});
}

// The list is built on the first call and the same vector is returned from then on.
// FitTheWindowWhereTheGameDrawsThem depends on that: it takes begin() and end() from separate
// calls, which would not form a range if each call returned a new vector.
const std::vector<PictureCase>& pictureCases() {
    static const std::vector<PictureCase> cases = [] {
        std::vector<PictureCase> list = {
            {"sprites/back.bmp", ScreenWidth, ScreenHeight, Green::Absent},
            {"sprites/backdrop.bmp", ScreenWidth, ScreenHeight, Green::Present},
            {"sprites/grid.bmp", GridSize, GridSize, Green::Absent},
            {"sprites/grido.bmp", GridSize, GridSize, Green::Present},
            {"sprites/squares/dead.bmp", CellSize, CellSize, Green::Absent},
            {"sprites/menu1.bmp", 341, 82, Green::Present},
            {"sprites/settings.bmp", 341, 82, Green::Present},
            {"sprites/credits.vrn", 341, 108, Green::Present, Packing::Gzip},
            {"sprites/menuback.bmp", ScreenWidth, ScreenHeight, Green::Absent},
            {"sprites/settings/soundon.bmp", ItemSize, ItemSize, Green::Absent},
            {"sprites/settings/soundoff.bmp", ItemSize, ItemSize, Green::Absent},
            {"sprites/deadrelease.bmp", 55, 88, Green::Absent},
            {"sprites/gameover.bmp", ScreenWidth, ScreenHeight, Green::Present},
            {"sprites/x.bmp", 24, 24, Green::Absent},
            {"sprites/icon.bmp", IconSize, IconSize, Green::Absent},
            {"sprites/focus/tilegrid.bmp", 326, 320, Green::Present},
            {"sprites/focus/ballrelease.bmp", 340, 78, Green::Present},
            {"sprites/focus/bonus.bmp", 392, 64, Green::Present},
            {"sprites/focus/br.bmp", 41, 80, Green::Present},
            {"sprites/ach/back.bmp", ScreenWidth, ScreenHeight, Green::Absent},
            {"sprites/ach/cursor/0.bmp", 16, 16, Green::Present},
            {"sprites/ach/cursor/1.bmp", 16, 16, Green::Present},
        };
        addNumbered(list, "sprites/squares/", 1, 7, ".bmp", CellSize, CellSize, Green::Absent);
        addNumbered(list, "sprites/balls/m", 1, 4, ".bmp", BallSize, BallSize, Green::Present);
        addNumbered(list, "sprites/balls/p", 1, 4, ".bmp", BallSize, BallSize, Green::Present);
        addNumbered(list, "sprites/settings/face", 1, 6, ".bmp", ItemSize, ItemSize, Green::Absent);
        addNumbered(list, "sprites/bonuses/", 1, 9, ".bmp", ItemSize, ItemSize, Green::Absent);
        // Stories count from 0 and pages from 1, and each story has its own number of pages. The
        // paths come from the game's storyPagePath, so a change in the naming there must be
        // matched by the generator or these cases fail.
        for (int story = 0; story < StoryCount; ++story) {
            for (int page = 1; page <= StoryPageCounts[static_cast<std::size_t>(story)]; ++page) {
                list.push_back({storyPagePath(story, page), ScreenWidth, ScreenHeight, Green::Absent, Packing::Gzip});
            }
        }
        return list;
    }();
    return cases;
}

// Where the game draws its overlays and panels, with the largest y it uses.
struct Placement {
    std::string path;
    // The top left corner in window pixels. The picture's size is not repeated here; it is taken
    // from the loaded file.
    int x;
    int y;
};

const std::vector<Placement>& placements() {
    static const std::vector<Placement> list = {
        {"sprites/menu1.bmp", 30, 450},
        {"sprites/settings.bmp", 30, 450},
        {"sprites/credits.vrn", 30, 450},
        {"sprites/deadrelease.bmp", 24 + 59 * 5, 0},
        {"sprites/focus/tilegrid.bmp", 34, 105},
        {"sprites/focus/ballrelease.bmp", 29, 5},
        {"sprites/focus/bonus.bmp", 3, 492},
        {"sprites/focus/br.bmp", 320 + 6, 5},
        {"sprites/x.bmp", 1, 1},
        {"sprites/bonuses/1.bmp", 333, 497},
    };
    return list;
}

// Binary, so that the bytes compared are those on disk. A file that cannot be opened gives no
// bytes rather than an error.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes gunzipFile(const std::string& path) {
    Bytes bytes;
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    std::uint8_t buffer[1 << 14];
    // gzread returns 0 at the end and a negative number on a damaged stream. Both end the loop, so
    // damage leaves only the bytes unpacked before it.
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    gzclose(file);
    return bytes;
}

// The picture as a surface in its own format, packed ones unpacked first.
SurfaceHandle loadCase(const PictureCase& picture) {
    if (picture.packing == Packing::Plain) return SurfaceHandle(SDL_LoadBMP(dataPath(picture.path).c_str()));
    const Bytes bmp = gunzipFile(dataPath(picture.path));
    // Nothing unpacked means a missing or empty file. The null surface returned here is what the
    // tests' ASSERT_NE reports.
    if (bmp.empty()) return nullptr;
    // SDL reads straight from bmp's memory without copying it, so bmp has to outlive the stream.
    // It does: the final 1 makes SDL close the stream before the call returns, and the surface has
    // pixels of its own.
    return SurfaceHandle(SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1));
}

bool holdsPureGreen(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            // The components are widened to 8 bits before the comparison. In a 5-6-5 picture the
            // pixel 0x07E0 has green 63 of 63 and reads as 0, 255, 0, while 0x07C0 has green 62,
            // falls short of 255 and does not count.
            SDL_GetRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
            if (r == 0 && g == 255 && b == 0) return true;
        }
    }
    return false;
}

class GeneratedPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(GeneratedPicture, LoadsWithItsSize) {
    const SurfaceHandle surface = loadCase(GetParam());
    // A fatal check, because the lines after it read through the pointer.
    ASSERT_NE(surface, nullptr) << "missing or unreadable";
    EXPECT_EQ(surface->w, GetParam().width);
    EXPECT_EQ(surface->h, GetParam().height);
}

TEST_P(GeneratedPicture, HoldsPureGreenExactlyWhenSeeThrough) {
    const SurfaceHandle surface = loadCase(GetParam());
    ASSERT_NE(surface, nullptr);
    // Compares both ways: a see-through picture that has lost its green fails just as a wall tile
    // that has gained some.
    EXPECT_EQ(holdsPureGreen(surface.get()), GetParam().green == Green::Present);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, GeneratedPicture, testing::ValuesIn(pictureCases()));

// Every picture the game draws, the window icon left out (the window manager
// shows that one as it is).
std::vector<PictureCase> drawnPictureCases() {
    std::vector<PictureCase> drawn;
    for (const PictureCase& picture : pictureCases()) {
        // The icon is 24-bit, so it would fail the 5-6-5 check that this list feeds.
        // WindowIconIs24Bit covers its format instead.
        if (picture.path != "sprites/icon.bmp") drawn.push_back(picture);
    }
    return drawn;
}

class DrawnPicture : public testing::TestWithParam<PictureCase> {};

// The back buffer's own format, so that the game draws every picture as a
// plain copy and converts none.
TEST_P(DrawnPicture, IsSixteenBitFiveSixFive) {
    const SurfaceHandle surface = loadCase(GetParam());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->format->BitsPerPixel, 16);
    // The depth alone does not settle the format, since 5-5-5 pictures can be stored in 16 bits a
    // pixel too. The masks tell them apart: red is 0xF800 here and 0x7C00 there.
    EXPECT_EQ(surface->format->Rmask, 0xF800u);
    EXPECT_EQ(surface->format->Gmask, 0x07E0u);
    EXPECT_EQ(surface->format->Bmask, 0x001Fu);
}

INSTANTIATE_TEST_SUITE_P(EveryDrawnPicture, DrawnPicture, testing::ValuesIn(drawnPictureCases()));

TEST(GeneratedPictures, WindowIconIs24Bit) {
    const SurfaceHandle icon(SDL_LoadBMP(dataPath("sprites/icon.bmp").c_str()));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->format->BitsPerPixel, IconDepth);
}

TEST(GeneratedPictures, FitTheWindowWhereTheGameDrawsThem) {
    for (const Placement& placement : placements()) {
        const auto found = std::find_if(pictureCases().begin(), pictureCases().end(),
                                        [&](const PictureCase& picture) { return picture.path == placement.path; });
        // A placement whose path is not in pictureCases() stops the test instead of being passed
        // over.
        ASSERT_NE(found, pictureCases().end()) << placement.path;
        const SurfaceHandle surface = loadCase(*found);
        ASSERT_NE(surface, nullptr) << placement.path;
        // Position plus size is one past the last pixel, so it may equal the window's size. The
        // credits panel at y 450, 108 high, ends at 558, the lowest of these placements; the bonus
        // overlay at x 3, 392 wide, reaches 395, the furthest right.
        EXPECT_LE(placement.x + surface->w, ScreenWidth) << placement.path;
        EXPECT_LE(placement.y + surface->h, ScreenHeight) << placement.path;
    }
}

// ---- the desktop icons ----------------------------------------------------------------

constexpr int DesktopIconSizes[] = {32, 48, 128, 256};
constexpr int RgbaComponents = 4;
// PNG_FORMAT_RGBA stores one byte each for red, green, blue and alpha, in that order, so alpha is
// at offset 3 of each pixel.
constexpr int AlphaComponent = 3;
constexpr std::uint8_t Opaque = 255;

// Size 48 gives hicolor/48x48/apps/vorn.png below the icon folder.
std::string iconPath(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return std::string(VORN_ICON_DIR) + "/hicolor/" + folder + "/apps/vorn.png";
}

// A PNG file read as 8-bit RGBA, whatever its own format.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    Bytes pixels;

    // x and y must lie inside the picture; nothing checks them. Rows follow each other without
    // padding: in a 32 by 32 icon the pixel (31, 31) is number 1023, and its alpha is byte 1023 *
    // 4 + 3 = 4095, the last of 4096.
    std::uint8_t alpha(int x, int y) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * RgbaComponents + AlphaComponent];
    }
};

bool readPng(const std::string& path, RgbaPicture& picture, png_uint_32& fileFormat) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Taken before the next line overwrites it. Read any later, it would be RGBA for every file
    // and the format check in IsAnRgbaPngOfItsSize could not fail.
    fileFormat = image.format;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE works from image.format as well as the width and height, so the format has to
    // be set to RGBA first. A 32 by 32 icon then needs 4096 bytes.
    picture.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 asks libpng for rows without gaps, which alpha() counts on. This call also
    // frees what the begin call allocated, whether it succeeds or not.
    return png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) != 0;
}

class DesktopIcon : public testing::TestWithParam<int> {};

TEST_P(DesktopIcon, IsAnRgbaPngOfItsSize) {
    RgbaPicture icon;
    png_uint_32 format = 0;
    ASSERT_TRUE(readPng(iconPath(GetParam()), icon, format)) << iconPath(GetParam());
    // The pixels arrive as RGBA whatever the file holds, so the file's own format is compared: a
    // palette or 16-bit PNG fails here although it was read.
    EXPECT_EQ(format, static_cast<png_uint_32>(PNG_FORMAT_RGBA));
    EXPECT_EQ(icon.width, GetParam());
    EXPECT_EQ(icon.height, GetParam());
}

TEST_P(DesktopIcon, HasSeeThroughCornersAndAnOpaqueMiddle) {
    RgbaPicture icon;
    png_uint_32 format = 0;
    ASSERT_TRUE(readPng(iconPath(GetParam()), icon, format));
    const int last = GetParam() - 1;
    EXPECT_EQ(icon.alpha(0, 0), 0);
    EXPECT_EQ(icon.alpha(last, 0), 0);
    EXPECT_EQ(icon.alpha(0, last), 0);
    EXPECT_EQ(icon.alpha(last, last), 0);
    EXPECT_EQ(icon.alpha(GetParam() / 2, GetParam() / 2), Opaque);
}

INSTANTIATE_TEST_SUITE_P(EverySize, DesktopIcon, testing::ValuesIn(DesktopIconSizes));

// ---- the same bytes on every run ------------------------------------------------------

// The generator as the build made it; its path comes from CMake.
constexpr const char* GeneratorPath = VORN_ASSETGEN;

// Runs the generator straight, without a shell; true when it exits with 0.
bool runGenerator(const std::string& dataDir, const std::string& iconDir) {
    // argv takes pointers to writable characters, hence these copies. They must live until
    // posix_spawn returns; the child has its own copy of the arguments after that.
    std::string program = GeneratorPath;
    std::string data = dataDir;
    std::string iconsOption = "--icons";
    std::string icons = iconDir;
    char* const argv[] = {program.data(), data.data(), iconsOption.data(), icons.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns an error number directly, not -1, so anything but 0 means that no child
    // was started and there is nothing to wait for.
    if (posix_spawn(&child, GeneratorPath, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    // A generator killed by a signal has no exit status of its own, so WIFEXITED is asked first
    // and a crash counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every file below root by its path relative to root.
std::map<std::string, Bytes> treeOf(const std::string& root) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Only regular files are entered, so an empty folder leaves no trace in the map. Relative
        // paths let trees under two different scratch folders be compared by key.
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = readFile(entry.path());
    }
    return files;
}

void expectSameTrees(const std::string& one, const std::string& two) {
    const auto first = treeOf(one);
    const auto second = treeOf(two);
    // Without this, two runs that wrote nothing would pass as equal. The equal sizes checked next
    // make one loop enough: if every path of the first tree is in the second, the second has no
    // others.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        const auto other = second.find(path);
        ASSERT_NE(other, second.end()) << path << " only written once";
        // The comparison is done inside EXPECT_TRUE so that a failure names the path and does not
        // print the bytes of both files.
        EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
    }
}

TEST(AssetGenerator, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(fs::exists(GeneratorPath)) << GeneratorPath;
    const ScratchFolder first("vorn-assets");
    // The two folders have different random endings, so output that contained its own path would
    // differ between the runs. The data and icons folders inside are not made here; the generator
    // gets names that do not exist yet.
    const ScratchFolder second("vorn-assets");
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    ASSERT_TRUE(runGenerator(first.file("data"), first.file("icons")));
    ASSERT_TRUE(runGenerator(second.file("data"), second.file("icons")));
    expectSameTrees(first.file("data"), second.file("data"));
    expectSameTrees(first.file("icons"), second.file("icons"));
}

// The data folder is what gets installed for the game: pictures and sounds,
// and nothing for the desktop.
TEST(AssetGenerator, KeepsOnlyPicturesAndSoundsInTheDataFolder) {
    const ScratchFolder scratch("vorn-assets");
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(runGenerator(scratch.file("data"), scratch.file("icons")));
    std::set<std::string> topLevel;
    for (const auto& entry : fs::directory_iterator(scratch.file("data"))) topLevel.insert(entry.path().filename());
    // The exact set, so a missing sound or sprites folder fails as well as an extra one. The loop
    // below then looks for PNG files at every depth.
    EXPECT_EQ(topLevel, (std::set<std::string>{"sound", "sprites"}));
    for (const auto& entry : fs::recursive_directory_iterator(scratch.file("data"))) {
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
    }
}

}  // namespace
