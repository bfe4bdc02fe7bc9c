#pragma once
#include "achievements/AchievementRecord.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

constexpr int StoryCount = 4;
constexpr std::array<int, StoryCount> StoryPictureCounts{7, 6, 8, 5};

// The full-window overlay with the four achievements and their picture stories.
class AchievementScreen {
public:
    AchievementScreen();
    ~AchievementScreen();
    AchievementScreen(const AchievementScreen&) = delete;
    AchievementScreen& operator=(const AchievementScreen&) = delete;

    void reloadUnlocks();
    void click(int x, int y);
    void draw(SDL_Surface* target) const;

    std::uint8_t visible = 0;
    SDL_Surface* background = nullptr;
    std::array<SDL_Surface*, 2> cursorPictures{};
    SDL_Surface* closeMark = nullptr;
    std::array<std::vector<SDL_Surface*>, StoryCount> storyPictures;
    UnlockFlags unlocked{};
    std::int32_t page = 0;
    std::int32_t frame = 0;
    // Which cursor picture is drawn; nothing in the game sets it to anything but 0.
    int cursorIndex = 0;

private:
    void clickStory();
    void clickIndex(int x, int y);
    bool inCloseMark(int x, int y) const;
};
