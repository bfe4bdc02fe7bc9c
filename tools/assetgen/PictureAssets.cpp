/*
 * Paints the game's picture files and saves each one under a fixed relative path. Each helper
 * pairs a paint function with a file name and a transparency mode, and the save call settles
 * whether the file is packed and at what depth. The helpers take only the data folder and hand
 * nothing to one another. Desktop icons go a separate way, as PNG files under their own folder.
 */
#include "PictureAssets.h"

#include "ArtBmp.h"
#include "ArtPng.h"
#include "BallArt.h"
#include "BonusArt.h"
#include "CabinetArt.h"
#include "DesktopIconArt.h"
#include "FontArt.h"
#include "HudArt.h"
#include "MenuArt.h"
#include "StoryArt.h"
#include "TileArt.h"
#include "TitleArt.h"

#include <string>

using namespace art;

namespace {

void writeTiles(const std::string& dataDir) {
    // Kinds count from 0 but file names from 1, so kind 0 becomes 1.bmp and the last kind becomes
    // the file numbered PathKindCount.
    for (int kind = 0; kind < PathKindCount; ++kind) {
        savePicture(dataDir, "sprites/squares/" + std::to_string(kind + 1) + ".bmp", paintPathTile(kind),
                    Transparency::Opaque);
    }
    // The dead tile has a name instead of a number, so adding path kinds never collides with it.
    savePicture(dataDir, "sprites/squares/dead.bmp", paintDeadTile(), Transparency::Opaque);
}

void writeBoard(const std::string& dataDir) {
    savePicture(dataDir, "sprites/back.bmp", paintBack(), Transparency::Opaque);
    savePicture(dataDir, "sprites/backdrop.bmp", paintBackdrop(), Transparency::Keyed);
    savePicture(dataDir, "sprites/grid.bmp", paintGrid(), Transparency::Opaque);
    savePicture(dataDir, "sprites/grido.bmp", paintGridOverlay(), Transparency::Keyed);
}

void writeBalls(const std::string& dataDir) {
    // Ball values start at 1 and go into the name unshifted, so value 1 gives m1.bmp and p1.bmp;
    // the upper bound is included.
    for (int value = 1; value <= BallValueCount; ++value) {
        const std::string number = std::to_string(value);
        // The flag and the letter must change together: true belongs to the m files, false to the
        // p files.
        savePicture(dataDir, "sprites/balls/m" + number + ".bmp", paintBall(true, value), Transparency::Keyed);
        savePicture(dataDir, "sprites/balls/p" + number + ".bmp", paintBall(false, value), Transparency::Keyed);
    }
}

void writeMenu(const std::string& dataDir) {
    savePicture(dataDir, "sprites/menu1.bmp", paintMenuPanel(), Transparency::Keyed);
    savePicture(dataDir, "sprites/settings.bmp", paintSettingsPanel(), Transparency::Keyed);
    // Saved through the packing call, unlike the two panels above; the .vrn name goes with that
    // format, as a plain savePicture here would not.
    savePackedPicture(dataDir, "sprites/credits.vrn", paintCreditsPanel(), Transparency::Keyed);
    // Level 0 is written as face1.bmp, the same shift by one as for the path tiles.
    for (int level = 0; level < DifficultyCount; ++level) {
        savePicture(dataDir, "sprites/settings/face" + std::to_string(level + 1) + ".bmp", paintDifficultyFace(level),
                    Transparency::Opaque);
    }
    savePicture(dataDir, "sprites/settings/soundon.bmp", paintSoundSwitch(true), Transparency::Opaque);
    savePicture(dataDir, "sprites/settings/soundoff.bmp", paintSoundSwitch(false), Transparency::Opaque);
}

void writeOverlays(const std::string& dataDir) {
    savePicture(dataDir, "sprites/menuback.bmp", paintTitleScreen(), Transparency::Opaque);
    savePicture(dataDir, "sprites/focus/tilegrid.bmp", paintFocusOutline(FocusPanel::TileGrid), Transparency::Keyed);
    savePicture(dataDir, "sprites/focus/ballrelease.bmp", paintFocusOutline(FocusPanel::BallRelease),
                Transparency::Keyed);
    savePicture(dataDir, "sprites/focus/bonus.bmp", paintFocusOutline(FocusPanel::BonusBar), Transparency::Keyed);
    savePicture(dataDir, "sprites/focus/br.bmp", paintColumnHighlight(), Transparency::Keyed);
    savePicture(dataDir, "sprites/deadrelease.bmp", paintDeadColumn(), Transparency::Opaque);
    savePicture(dataDir, "sprites/gameover.bmp", paintGameOver(), Transparency::Keyed);
    savePicture(dataDir, "sprites/x.bmp", paintCloseMark(), Transparency::Opaque);
    // Cursor files keep the zero-based number that is passed to the painter.
    savePicture(dataDir, "sprites/ach/cursor/0.bmp", paintCursor(0), Transparency::Keyed);
    savePicture(dataDir, "sprites/ach/cursor/1.bmp", paintCursor(1), Transparency::Keyed);
    // The window manager shows the icon as it is, not through the back buffer.
    savePicture(dataDir, "sprites/icon.bmp", paintWindowIcon(), Transparency::Opaque, Depth::Rgb888);
}

void writeBonuses(const std::string& dataDir) {
    // Here the kind itself starts at 1, so the painter and the file name both get the same number.
    for (int kind = 1; kind <= BonusKindCount; ++kind) {
        savePicture(dataDir, "sprites/bonuses/" + std::to_string(kind) + ".bmp", paintBonus(kind),
                    Transparency::Opaque);
    }
}

void writeAchievements(const std::string& dataDir) {
    savePicture(dataDir, "sprites/ach/back.bmp", paintAchievementIndex(), Transparency::Opaque);
    for (int story = 0; story < StoryCount; ++story) {
        // Stories differ in length, so StoryPageCounts needs an entry for each story below
        // StoryCount.
        for (int page = 0; page < StoryPageCounts[static_cast<std::size_t>(story)]; ++page) {
            // The path takes a one-based page and the painter a zero-based one: the first page is
            // storyPagePath(story, 1) but paintStoryPage(story, 0). The story index is zero-based
            // in both.
            savePackedPicture(dataDir, storyPagePath(story, page + 1), paintStoryPage(story, page),
                              Transparency::Opaque);
        }
    }
}

// Grey letters the game tints itself: written as they are, no colour key.
void writeFonts(const std::string& dataDir) {
    for (const FontStyle style : FontStyles) {
        savePicture(dataDir, fontSheetPath(style), paintFontSheet(style), Transparency::Opaque);
    }
}

}  // namespace

// A new group of pictures is written only once its helper is called from here.
void writePictureAssets(const std::string& dataDir) {
    writeTiles(dataDir);
    writeBoard(dataDir);
    writeBalls(dataDir);
    writeMenu(dataDir);
    writeOverlays(dataDir);
    writeBonuses(dataDir);
    writeAchievements(dataDir);
    writeFonts(dataDir);
}

void writeDesktopIcons(const std::string& iconDir) {
    // One size value names the folder and drives the painting, so the two cannot disagree; each
    // size is painted afresh, not scaled from another here.
    for (const int size : DesktopIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        savePng(iconDir + "/hicolor/" + folder + "/apps/vorn.png", paintDesktopIcon(size));
    }
}
