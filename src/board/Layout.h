#pragma once
// Where the game draws its score display, its bonus bar, its menu and the
// title's colour disc on the 398 x 558 screen. The game draws there and the
// asset generator paints the pictures to fit, both from these numbers, so a
// piece moved here moves in both.

// A rectangle of the screen: left, top, width, height.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The round's progress bar, tinted from the left as points grow.
constexpr ScreenBox ProgressBarBox{79, 446, 240, 27};

// The two score columns grow up from their foot at y 453 towards y 83.
constexpr int ScoreColumnTop = 83;
constexpr int ScoreColumnFoot = 453;
constexpr int ScoreColumnWidth = 6;
constexpr ScreenBox LeftScoreColumnBox{14, ScoreColumnTop, ScoreColumnWidth, ScoreColumnFoot - ScoreColumnTop};
constexpr ScreenBox RightScoreColumnBox{378, ScoreColumnTop, ScoreColumnWidth, ScoreColumnFoot - ScoreColumnTop};

// The end marks of the two score columns, which light up too.
constexpr ScreenBox LeftFootMarkBox{20, 446, 4, 6};
constexpr ScreenBox RightFootMarkBox{374, 446, 4, 6};
constexpr ScreenBox LeftTopMarkBox{14, 82, 10, 6};
constexpr ScreenBox RightTopMarkBox{374, 82, 10, 6};

// The bonus bar: six slots of 55 x 55 along the bottom.
constexpr int BonusSlots = 6;
constexpr int BonusSlotTop = 497;
constexpr int BonusSlotSize = 55;
constexpr int BonusSlotLeft[BonusSlots] = {9, 74, 139, 203, 268, 333};

// A dead column's picture covers its chute from the screen's top, at
// x = 24 + 59k for column k.
constexpr int DeadColumnFirstX = 24;

// The menu panel: at (30, 450) at the title and after game over, at (30, 220)
// in play. Its five item squares lie at these offsets inside it.
constexpr int MenuX = 30;
constexpr int MenuLowY = 450;
constexpr int MenuPlayY = 220;
constexpr int MenuPanelWidth = 341;
constexpr int MenuPanelHeight = 82;
constexpr int MenuItemCount = 5;
constexpr int MenuItemTop = 13;
constexpr int MenuItemSize = 55;
constexpr int MenuItemLeft[MenuItemCount] = {13, 78, 143, 207, 272};

// The game-over picture: its banner across the board, and the top of the
// line of its note under the banner's title.
constexpr ScreenBox GameOverBannerBox{24, 196, 350, 124};
constexpr int GameOverNoteTop = GameOverBannerBox.y + 76;
constexpr int GameOverHintTop = GameOverBannerBox.y + 94;

// The title screen's colour effect: a disc around (206, 282).
constexpr int TitleDiscX = 206;
constexpr int TitleDiscY = 282;
constexpr int TitleDiscRadius = 80;
