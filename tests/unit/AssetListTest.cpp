// Every file the game reads is in the generated data tree and loads: the
// pictures as bitmaps, the effects as WAVs, the packed files as gzip streams
// and the title tune as a file with something in it. The list comes from
// the game's own path constants, so a misspelt path fails here, where in
// play the picture would silently not be drawn.
#include "TestSupport.h"
#include "base/AssetList.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string dataFile(std::string gamePath) {
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return dataPath(gamePath);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool loadsAsBitmap(const std::string& file) { return SurfaceHandle(SDL_LoadBMP(file.c_str())) != nullptr; }

bool loadsAsWav(const std::string& file) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &samples, &length) == nullptr) return false;
    SDL_FreeWAV(samples);
    return length > 0;
}

// Packed files are gzip streams; other files are read through as they are.
bool readsWithContent(const std::string& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (in == nullptr) return false;
    char buffer[4096];
    const int read = gzread(in, buffer, sizeof buffer);
    const bool ok = read > 0 && (!endsWith(file, ".vrn") || gzdirect(in) == 0);
    gzclose(in);
    return ok;
}

bool loads(const std::string& gamePath) {
    const std::string file = dataFile(gamePath);
    if (endsWith(file, ".bmp")) return loadsAsBitmap(file);
    if (endsWith(file, ".wav")) return loadsAsWav(file);
    return readsWithContent(file);
}

class GameAsset : public testing::TestWithParam<std::string> {};

TEST_P(GameAsset, IsInTheDataTreeAndLoads) { EXPECT_TRUE(loads(GetParam())) << dataFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryPathTheGameLoads, GameAsset, testing::ValuesIn(gameAssetPaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
