#include "base/AssetList.h"

#include <algorithm>

AssetPaths gameAssetPaths() {
    AssetPaths paths;
    addTileGridAssets(paths);
    addBallReleaseAssets(paths);
    addGameAssets(paths);
    addSoundAssets(paths);
    addMenuAssets(paths);
    addBonusAssets(paths);
    addAchievementAssets(paths);
    addShellAssets(paths);
    addOverlayAssets(paths);
    // Two parts may load the same file (the mouse cursor): it is listed once.
    AssetPaths once;
    for (const std::string& path : paths) {
        if (std::find(once.begin(), once.end(), path) == once.end()) once.push_back(path);
    }
    return once;
}
