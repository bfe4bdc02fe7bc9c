#pragma once
#include "achievements/AchievementRecord.h"
#include "board/StoryPages.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

// The full-window overlay with the four achievements and their picture stories.
class AchievementScreen {
public:
    AchievementScreen();
    AchievementScreen(const AchievementScreen&) = delete;
    AchievementScreen& operator=(const AchievementScreen&) = delete;

    // Shown from the menu with the unlocks read afresh; hidden whenever the
    // menu opens or closes.
    void show();
    void hide() { visible = 0; }
    void reloadUnlocks();
    void click(int x, int y);
    void draw(SDL_Surface* target);

    std::uint8_t visible = 0;
    SurfaceHandle background;
    SurfaceHandles<2> cursorPictures;
    SurfaceHandle closeMark;
    // The pictures of the story on show, loaded from their unpacked files when
    // it is first drawn and let go when it ends: one story in memory at most.
    std::vector<SurfaceHandle> storyPictures;
    std::int32_t storyPicturesPage = 0;
    UnlockFlags unlocked{};
    // 0 is the index of the four achievements, 1..4 their stories.
    std::int32_t page = 0;
    std::int32_t frame = 0;
    // Which cursor picture is drawn; nothing in the game sets it to anything but 0.
    int cursorIndex = 0;

private:
    void clickStory();
    void clickIndex(int x, int y);
    bool inCloseMark(int x, int y) const;
    const std::vector<SurfaceHandle>& picturesOfStory(int story);
    void freeStoryPictures();
};
