#pragma once
// Every file the game reads from its data tree, spelled as the game spells
// it, gathered from the very constants each part loads. A missing picture is
// silently not drawn, so the tests check the generated tree against this list.
#include <string>
#include <vector>

using AssetPaths = std::vector<std::string>;

// Each file once, in the order the parts add them.
AssetPaths gameAssetPaths();

// Each part adds the files it loads.
void addTileGridAssets(AssetPaths& paths);
void addBallReleaseAssets(AssetPaths& paths);
void addGameAssets(AssetPaths& paths);
void addSoundAssets(AssetPaths& paths);
void addMenuAssets(AssetPaths& paths);
void addBonusAssets(AssetPaths& paths);
void addAchievementAssets(AssetPaths& paths);
void addShellAssets(AssetPaths& paths);
void addOverlayAssets(AssetPaths& paths);
