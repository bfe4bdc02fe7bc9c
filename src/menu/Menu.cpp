/*
 * Keeps the menu's state, turns input into actions on it and paints it. hover and moveSelection
 * only set `selected`; choose, which click also calls, acts on it, and what an item does depends
 * on which subpage is open. The settings and credits flags lie over the title and game-over modes,
 * so closing a subpage uncovers the mode beneath. page and draw read this shared state without
 * changing it.
 */
#include "menu/Menu.h"

#include "achievements/AchievementScreen.h"
#include "audio/SoundBank.h"
#include "base/AssetList.h"
#include "base/Pointer.h"
#include "base/SettingsChange.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "gfx/PackedPicture.h"
#include "gfx/Picture.h"
#include "gfx/PixelEffects.h"
#include "menu/MenuBoxes.h"

namespace {

constexpr const char* PanelPicturePath = "sprites\\menu1.bmp";
constexpr const char* CreditsPackedPath = "sprites\\credits.vrn";
constexpr const char* CreditsPicturePath = "sprites\\credits.vrn.un";
constexpr const char* SettingsPicturePath = "sprites\\settings.bmp";
constexpr const char* TitleBackgroundPath = "sprites\\menuback.bmp";
// Indexed by the difficulty, 0 to 5, so the order here decides which face stands for which
// setting.
constexpr const char* FacePicturePaths[DifficultyCount] = {
    "sprites\\settings\\face1.bmp", "sprites\\settings\\face2.bmp", "sprites\\settings\\face3.bmp",
    "sprites\\settings\\face4.bmp", "sprites\\settings\\face5.bmp", "sprites\\settings\\face6.bmp",
};
constexpr const char* SoundOffPicturePath = "sprites\\settings\\soundoff.bmp";
constexpr const char* SoundOnPicturePath = "sprites\\settings\\soundon.bmp";

constexpr int NoItem = NoMenuItem;

constexpr int HighlightTintRed = 25;
constexpr int HighlightTintGreen = -10;
constexpr int HighlightTintBlue = -45;

}  // namespace

void addMenuAssets(AssetPaths& paths) {
    // The credits are read from their packed file; the unpacked copy is the game's own.
    paths.insert(paths.end(), {PanelPicturePath, CreditsPackedPath, SettingsPicturePath, TitleBackgroundPath,
                               SoundOffPicturePath, SoundOnPicturePath});
    paths.insert(paths.end(), std::begin(FacePicturePaths), std::end(FacePicturePaths));
}

Menu::Menu() {
    panelPicture.reset(loadKeyedPicture(PanelPicturePath));
    // Must run before the next line, which loads the unpacked copy rather than the packed file.
    unpackPicture(CreditsPackedPath);
    creditsPicture.reset(loadKeyedPicture(CreditsPicturePath));
    settingsPicture.reset(loadKeyedPicture(SettingsPicturePath));
    titleBackground.reset(loadPicture(TitleBackgroundPath));
    for (std::size_t i = 0; i < facePictures.size(); ++i) facePictures[i].reset(loadPicture(FacePicturePaths[i]));
    soundOffPicture.reset(loadPicture(SoundOffPicturePath));
    soundOnPicture.reset(loadPicture(SoundOnPicturePath));
    creditsOpen = 0;
    settingsOpen = 0;
    gameOverMode = 0;
    open = 1;
    selected = NewGameItem;
    titleMode = 1;
    x = MenuX;
    y = MenuLowY;
}

// Opening and closing alike return to the menu's first page with nothing highlighted. titleMode,
// gameOverMode and the panel's place are left alone, so page() reports the same mode again when
// the menu reopens.
void Menu::setOpen(bool value) {
    open = value ? 1 : 0;
    creditsOpen = 0;
    settingsOpen = 0;
    selected = NoItem;
    achievementScreen().hide();
}

void Menu::openAtGameOver() {
    y = MenuLowY;
    gameOverMode = 1;
    setOpen(true);
}

bool Menu::achievementScreenShown() const { return achievementScreen().visible != 0; }

// The order of the tests is the order of what covers what. The achievement screen wins even over a
// closed menu, and a subpage wins over the mode under it: with titleMode and settingsOpen both
// set, the answer is Settings.
MenuPage Menu::page() const {
    if (achievementScreenShown()) return achievementScreen().page > 0 ? MenuPage::Story : MenuPage::Achievements;
    if (!isOpen()) return MenuPage::Play;
    if (creditsOpen) return MenuPage::Credits;
    if (settingsOpen) return MenuPage::Settings;
    if (titleMode) return MenuPage::Title;
    if (gameOverMode) return MenuPage::GameOver;
    return MenuPage::GameMenu;
}

void Menu::choose() {
    soundBank().play(SfxSelect);
    switch (selected) {
        case NewGameItem:
            if (settingsOpen) {
                Game& g = game();
                // Steps through the difficulties and wraps: 4 becomes 5, and 5 becomes 0.
                // settingsChanged follows, once the new value is in place.
                g.setDifficulty(g.difficulty == DifficultyCount - 1 ? 0 : g.difficulty + 1);
                settingsChanged();
            } else {
                startNewGame();
            }
            break;
        case SettingsItem:
            if (settingsOpen) {
                soundBank().setSoundOn(soundBank().soundOn == 0);
                settingsChanged();
            } else {
                settingsOpen = 1;
                // On a subpage the quit item means back, so choosing again at once returns to
                // where the player was.
                selected = QuitItem;
            }
            break;
        case AchievementsItem: achievementScreen().show(); break;
        case CreditsItem:
            creditsOpen = 1;
            selected = QuitItem;
            break;
        case QuitItem:
            // Leaves the subpage if one is open, putting the highlight back on the item that
            // opened it; the game is asked to quit only from the menu's first page.
            if (creditsOpen) {
                creditsOpen = 0;
                selected = CreditsItem;
            } else if (settingsOpen) {
                settingsOpen = 0;
                selected = SettingsItem;
            } else {
                requestQuit();
            }
            break;
        default: break;
    }
}

// From the in-game menu neither mode is set, so the panel's place and the music stay as they are
// and only the game is renewed. The modes must be cleared here, as setOpen does not do it.
void Menu::startNewGame() {
    if (titleMode) {
        y = MenuPlayY;
        titleMode = 0;
        game().endTitleFlash();
        soundBank().haltMusic();
    }
    if (gameOverMode) {
        y = MenuPlayY;
        gameOverMode = 0;
        soundBank().haltMusic();
    }
    game().newGame();
    // Only `open` changes: the highlight stays until the menu opens again.
    open = 0;
}

// Stops at both ends instead of wrapping. With nothing selected (0), Next gives item 1 and
// Previous does nothing. On the settings page the step skips the dead items: 2 goes to 5, and 5
// back to 2.
void Menu::moveSelection(SelectionStep step) {
    if (creditsOpen || achievementScreenShown()) return;
    if (step == SelectionStep::Previous) {
        if (selected == NoItem || selected == NewGameItem) return;
        selected = (settingsOpen && selected == QuitItem) ? SettingsItem : selected - 1;
    } else if (step == SelectionStep::Next) {
        if (selected >= QuitItem) return;
        selected = (settingsOpen && selected == SettingsItem) ? QuitItem : selected + 1;
    }
}

void Menu::hover() {
    // The credits keep the quit item selected wherever the pointer is, so a click at any point
    // closes them.
    if (creditsOpen || achievementScreenShown()) return;
    const PointerPosition pointer = currentPointer();
    const int item = menuItemAt(x, y, pointer.x, pointer.y);
    // Items 3 and 4 are dead on the settings page.
    const bool disabled = settingsOpen && (item == AchievementsItem || item == CreditsItem);
    // Off every box the item is NoItem, which also clears a highlight set by moveSelection.
    selected = disabled ? NoItem : item;
}

// Acts on `selected`, not on the pointer's place, so hover must have run for the present position
// first.
void Menu::click() {
    if (selected != NoItem && !achievementScreenShown()) choose();
}

// Paints from back to front: title background, panel, settings, credits, then the highlight.
void Menu::draw(SDL_Surface* target) const {
    if (!open) return;
    if (titleMode) drawPicture(titleBackground.get(), target, 0, 0);
    drawPicture(panelPicture.get(), target, x, y);
    if (settingsOpen) {
        drawPicture(settingsPicture.get(), target, x, y);
        const int difficulty = game().difficulty;
        // The difficulty is an index into facePictures; outside 0 to 5 no face is drawn.
        if (difficulty >= 0 && difficulty < DifficultyCount) {
            const SurfaceHandle& face = facePictures[static_cast<std::size_t>(difficulty)];
            drawPicture(face.get(), target, x + MenuItemLeft[0], y + MenuItemTop);
        }
        const SurfaceHandle& sound = soundBank().soundOn ? soundOnPicture : soundOffPicture;
        drawPicture(sound.get(), target, x + MenuItemLeft[1], y + MenuItemTop);
    }
    if (creditsOpen) drawPicture(creditsPicture.get(), target, x, y);
    // Leaves out NoItem, for which selected - 1 would index before the array. Item 2 uses
    // MenuItemLeft[1]. The tint comes last because it alters pixels already drawn.
    if (selected >= NewGameItem && selected <= QuitItem) {
        const Rect square = makeRect(x + MenuItemLeft[selected - 1], y + MenuItemTop, MenuItemSize, MenuItemSize);
        tintBrightPixels(target, square, HighlightTintRed, HighlightTintGreen, HighlightTintBlue);
    }
}
