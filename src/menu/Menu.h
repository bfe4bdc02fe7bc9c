#pragma once
#include "base/PanelInput.h"
#include "board/Layout.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <array>
#include <cstdint>

constexpr int DifficultyCount = 6;

// The menu's items, counted from 1 as the player sees them, left to right.
constexpr int NewGameItem = 1;
constexpr int SettingsItem = 2;
constexpr int AchievementsItem = 3;
constexpr int CreditsItem = 4;
constexpr int QuitItem = 5;
static_assert(QuitItem == MenuItemCount, "the quit item is the last");

// The page in front of the player, as the menu and the achievement screen
// over it decide it.
enum class MenuPage { Play, Title, GameMenu, GameOver, Settings, Credits, Achievements, Story };

// The overlay of the title, the in-game menu, game over, settings and credits.
class Menu {
public:
    Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void setOpen(bool value);
    // The last column died: the menu opens low, in its game-over mode.
    void openAtGameOver();
    bool isOpen() const { return open != 0; }
    void moveSelection(SelectionStep step);
    void choose();
    void hover();
    void click();
    void draw(SDL_Surface* target) const;
    MenuPage page() const;
    // What New game does from any page: the title or game over ends, the
    // game starts anew, the menu closes. Also how a lesson's game starts.
    void startNewGame();

    // The constructor sets where each starts (the title: open, low on the
    // screen); opening, choosing, game over and a new game change them after.
    std::uint8_t titleMode;
    std::uint8_t gameOverMode;
    std::int32_t x;
    std::int32_t y;
    std::uint8_t open;
    std::int32_t selected;
    std::uint8_t creditsOpen;
    std::uint8_t settingsOpen;

    SurfaceHandle panelPicture;
    SurfaceHandle creditsPicture;
    SurfaceHandle settingsPicture;
    SurfaceHandle titleBackground;
    SurfaceHandles<DifficultyCount> facePictures;
    SurfaceHandle soundOffPicture;
    SurfaceHandle soundOnPicture;

private:
    bool achievementScreenShown() const;
};
