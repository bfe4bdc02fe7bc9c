#pragma once
// Where the game draws things on its 398 x 558 window, as far as the
// pictures have to fit them. All rectangles are left, top, width, height.
#include "ArtShapes.h"
#include "board/Geometry.h"

namespace art::layout {

// The grid, the release columns, the balls and the fall zone below the
// grid are the board's own geometry (board/Geometry.h).

// The round's progress bar, tinted from the left as points grow.
constexpr Bounds ProgressBar{79, 446, 240, 27};
// The two score columns grow up from y 453; their end marks light up too.
constexpr Bounds LeftScoreColumn{14, 83, 6, 370};
constexpr Bounds RightScoreColumn{378, 83, 6, 370};
constexpr Bounds LeftFootMark{20, 446, 4, 6};
constexpr Bounds RightFootMark{374, 446, 4, 6};
constexpr Bounds LeftTopMark{14, 82, 10, 6};
constexpr Bounds RightTopMark{374, 82, 10, 6};

// The bonus bar: six slots of 55 x 55.
constexpr int BonusSlotCount = 6;
constexpr int BonusSlotTop = 497;
constexpr int BonusSlotSize = 55;
constexpr int BonusSlotLeft[BonusSlotCount] = {9, 74, 139, 203, 268, 333};

// The dead-column picture's place (x = 24 + 59k, y = 0) and the mouse
// highlight's (x = highlightX + 6, y = 5).
constexpr int DeadColumnFirstX = 24;
constexpr int HighlightFirstX = 25 + 6;
constexpr int HighlightTop = 5;

// The focus pictures.
constexpr int GridFocusX = 34;
constexpr int GridFocusY = 105;
constexpr int ReleaseFocusX = 29;
constexpr int ReleaseFocusY = 5;
constexpr int BonusFocusX = 3;
constexpr int BonusFocusY = 492;

// The menu panel at (30, 450) at the title, (30, 220) in play; its five
// item squares lie at these offsets inside it.
constexpr int MenuX = 30;
constexpr int MenuLowY = 450;
constexpr int MenuItemCount = 5;
constexpr int MenuItemTop = 13;
constexpr int MenuItemSize = 55;
constexpr int MenuItemLeft[MenuItemCount] = {13, 78, 143, 207, 272};
constexpr int MenuPanelWidth = 341;
constexpr int MenuPanelHeight = 82;

// The title screen's colour effect: a disc at (206, 282) of radius 80.
constexpr Point TitleDiscCentre{206.0f, 282.0f};
constexpr float TitleDiscRadius = 80.0f;

}  // namespace art::layout
