// vorn-assetgen <dataDir>: writes the game's pictures and sounds below dataDir.
#include "PictureAssets.h"
#include "SoundAssets.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorn-assetgen <dataDir>\n");
        return 2;
    }
    const std::string dataDir = argv[1];
    writePictureAssets(dataDir);
    writeSoundAssets(dataDir);
    return 0;
}
