// vorn-assetgen <dataDir> [--icons <iconDir>]: writes the game's pictures and
// sounds below dataDir, and with --icons the desktop icons below iconDir.
#include "PictureAssets.h"
#include "SoundAssets.h"

#include <cstdio>
#include <string>

namespace {

constexpr int UsageError = 2;
const std::string IconsOption = "--icons";

int usage() {
    std::fprintf(stderr, "usage: vorn-assetgen <dataDir> [--icons <iconDir>]\n");
    return UsageError;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withIcons = argc == 4 && argv[2] == IconsOption;
    if (argc != 2 && !withIcons) return usage();
    const std::string dataDir = argv[1];
    writePictureAssets(dataDir);
    writeSoundAssets(dataDir);
    if (withIcons) writeDesktopIcons(argv[3]);
    return 0;
}
