/*
 * Keeps the overlay's state in page and frame: page picks the index or a story, frame the picture
 * within that story. Clicks move both, and draw shows whatever they name. A click on an unlocked
 * entry opens its story, further clicks turn its pictures, and the click past the last one returns
 * to the index. A story's pictures are loaded by its first draw, not by the click, from files
 * whose unpacking the constructor started.
 */
#include "achievements/AchievementScreen.h"

#include "achievements/IndexPageBoxes.h"
#include "audio/SoundBank.h"
#include "base/AssetList.h"
#include "base/Pointer.h"
#include "base/Singletons.h"
#include "gfx/PackedPicture.h"
#include "gfx/Picture.h"

#include <string>

namespace {

constexpr const char* BackgroundPath = "sprites/ach/back.bmp";
constexpr const char* CursorPicturePaths[] = {"sprites/ach/cursor/0.bmp", "sprites/ach/cursor/1.bmp"};
constexpr const char* CloseMarkPath = "sprites/x.bmp";

constexpr int IndexPage = 0;
// A page number, counted from 1: the story of index entry 3.
constexpr int ClipStory = 4;
constexpr int ClipStartFrame = 1;
constexpr int ClipCutFrame = 2;
constexpr int CloseMarkX = 1;
constexpr int CloseMarkY = 1;

}  // namespace

void addAchievementAssets(AssetPaths& paths) {
    paths.insert(paths.end(), {BackgroundPath, CloseMarkPath});
    paths.insert(paths.end(), std::begin(CursorPicturePaths), std::end(CursorPicturePaths));
    // The stories are read from their packed files; the unpacked copies are the game's own.
    const AssetPaths stories = storyPackedFiles();
    paths.insert(paths.end(), stories.begin(), stories.end());
}

AchievementScreen::AchievementScreen() {
    // Unpacked on helper threads while SDL starts (the start-up waits for them
    // before the first frame); a story's pictures are loaded from their
    // unpacked files when the story is first shown.
    startUnpacking(storyPackedFiles());
    for (std::size_t i = 0; i < cursorPictures.size(); ++i) {
        cursorPictures[i].reset(loadKeyedPicture(CursorPicturePaths[i]));
    }
    closeMark.reset(loadPicture(CloseMarkPath));
    background.reset(loadPicture(BackgroundPath));
    readAchievementUnlocks(unlocked);
}

void AchievementScreen::show() {
    visible = 1;
    reloadUnlocks();
}

void AchievementScreen::reloadUnlocks() { readAchievementUnlocks(unlocked); }

void AchievementScreen::click(int x, int y) {
    if (page >= 1 && page <= StoryCount) clickStory();
    else clickIndex(x, y);
}

void AchievementScreen::clickStory() {
    ++frame;
    // Frames count from 0: a story of 3 pictures shows frames 0 to 2, and its third click ends it.
    if (frame >= StoryPageCounts[static_cast<std::size_t>(page - 1)]) {
        page = IndexPage;
        frame = 0;
        freeStoryPictures();
        return;
    }
    if (page != ClipStory) return;
    // The clip lasts one picture at most.
    if (frame == ClipStartFrame) soundBank().playFile((std::string(StoryClipPath) + UnpackedSuffix).c_str());
    if (frame == ClipCutFrame) soundBank().haltChannels();
}

bool AchievementScreen::inCloseMark(int x, int y) const {
    const int w = closeMark != nullptr ? closeMark->w : 0;
    const int h = closeMark != nullptr ? closeMark->h : 0;
    return inCloseBox(x, y, w, h);
}

void AchievementScreen::clickIndex(int x, int y) {
    if (inCloseMark(x, y)) {
        soundBank().play(SfxSelect);
        visible = 0;
        page = IndexPage;
        frame = 0;
        return;
    }
    const int entry = achievementEntryAt(x, y);
    if (entry == NoAchievementEntry) return;
    if (unlocked[static_cast<std::size_t>(entry)]) {
        // Entries count from 0 and pages from 1, so entry 2 opens page 3. The frame is already 0,
        // since the click that ends a story resets it.
        page = entry + 1;
        soundBank().play(SfxSelect);
    } else {
        soundBank().play(SfxWrong);
    }
}

void AchievementScreen::freeStoryPictures() {
    storyPictures.clear();
    storyPicturesPage = IndexPage;
}

const std::vector<SurfaceHandle>& AchievementScreen::picturesOfStory(int story) {
    if (story == storyPicturesPage) return storyPictures;
    // The pictures are read from the unpacked copies, so the helper threads must be done first.
    finishUnpacking();
    freeStoryPictures();
    // Pictures are numbered from 1 in their paths, while the story is passed counted from 0.
    for (int picture = 1; picture <= StoryPageCounts[static_cast<std::size_t>(story - 1)]; ++picture) {
        storyPictures.emplace_back(loadPicture((storyPagePath(story - 1, picture) + UnpackedSuffix).c_str()));
    }
    // Set after the load because freeStoryPictures resets it; left at IndexPage, it would make
    // every draw load the story again.
    storyPicturesPage = story;
    return storyPictures;
}

void AchievementScreen::draw(SDL_Surface* target) {
    if (!visible) return;
    if (page >= 1 && page <= StoryCount) {
        const std::vector<SurfaceHandle>& story = picturesOfStory(page);
        if (frame >= 0 && frame < static_cast<int>(story.size())) {
            drawPicture(story[static_cast<std::size_t>(frame)].get(), target, 0, 0);
        }
    } else {
        drawPicture(background.get(), target, 0, 0);
        drawPicture(closeMark.get(), target, CloseMarkX, CloseMarkY);
    }
    // Drawn last so that the cursor lies over the page.
    const PointerPosition pointer = currentPointer();
    // Any value but 1 falls back to picture 0, which keeps the index within the two pictures.
    const int index = cursorIndex == 1 ? 1 : 0;
    drawPicture(cursorPictures[static_cast<std::size_t>(index)].get(), target, pointer.x, pointer.y);
}
