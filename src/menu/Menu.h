#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

constexpr int MenuItemCount = 5;
constexpr int DifficultyCount = 6;

// The overlay of the title, the in-game menu, game over, settings and credits.
class Menu {
public:
    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void setOpen(bool value);
    bool isOpen() const { return open != 0; }
    void moveSelection(int direction);
    void choose();
    void hover();
    void click();
    void draw(SDL_Surface* target) const;

    std::uint8_t titleMode = 1;
    std::uint8_t gameOverMode = 0;
    std::int32_t x = 30;
    std::int32_t y = 450;
    std::uint8_t open = 1;
    std::int32_t selected = 1;
    std::uint8_t creditsOpen = 0;
    std::uint8_t settingsOpen = 0;

    SDL_Surface* panelPicture = nullptr;
    SDL_Surface* creditsPicture = nullptr;
    SDL_Surface* settingsPicture = nullptr;
    SDL_Surface* titleBackground = nullptr;
    std::array<SDL_Surface*, DifficultyCount> facePictures{};
    SDL_Surface* soundOffPicture = nullptr;
    SDL_Surface* soundOnPicture = nullptr;

private:
    void startNewGame();
    bool achievementScreenShown() const;
};

// The menu stands low on the screen at the title and after game over.
constexpr int MenuLowY = 450;
constexpr int MenuPlayY = 220;
