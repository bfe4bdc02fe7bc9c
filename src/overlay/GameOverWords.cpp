#include "overlay/GameOverWords.h"

#include "achievements/AchievementScreen.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "board/Layout.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"
#include "overlay/PictureTouchUp.h"

namespace {

// The rows the old note inks, its shadow included, and the glass's columns
// inside the banner's bevel; the glass is one colour across each row.
constexpr int NoteRows = 16;
constexpr int GlassFromColumn = GameOverBannerBox.x + 10;
constexpr int GlassToColumn = GameOverBannerBox.x + GameOverBannerBox.w - 10;
constexpr int GlassColumn = GlassFromColumn;
// The overlays' letters stand higher in their line than the art's: this
// puts the new words on the old ones' baseline.
constexpr int NoteTextTop = GameOverNoteTop + 2;

bool reword(SDL_Surface* picture) {
    if (picture->w < GlassToColumn || picture->h < GameOverNoteTop + NoteRows) return false;
    fillWithRowGlass(picture, makeRect(GlassFromColumn, GameOverNoteTop, GlassToColumn - GlassFromColumn, NoteRows),
                     GlassColumn);
    const std::string note = gameOverNoteText();
    const int left = ScreenWidth / 2 - overlayTextWidth(note, PictureLettering) / 2;
    letterLikeThePicture(picture, left, NoteTextTop, note, overlaycolour::Text, GlassColumn);
    return true;
}

const PictureFix& rewordedPicture() {
    static const PictureFix fix(reword);
    return fix;
}

}  // namespace

std::string gameOverNoteText() { return "All six release columns are dead."; }

bool GameOverWords::shown() const {
    const Menu& m = menu();
    return m.isOpen() && m.gameOverMode != 0 && achievementScreen().visible == 0 &&
           game().ballRelease.gameOverPicture != nullptr;
}

void GameOverWords::paint(SDL_Surface* presented) const {
    rewordedPicture().paint(presented, game().ballRelease.gameOverPicture.get(), screenRect.x, screenRect.y);
}

GameOverWords& gameOverWords() {
    static GameOverWords words;
    return words;
}
