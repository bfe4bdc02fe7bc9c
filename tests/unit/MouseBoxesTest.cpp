// The pointer's boxes, edge by edge: the menu items, the bonus slots and the
// achievement index page. Each box holds its bounds; one pixel further out
// belongs to nothing. (One click per routing rule stays in the scenarios.)
#include "achievements/IndexPageBoxes.h"
#include "bonus/BonusSlotBoxes.h"
#include "menu/MenuBoxes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Probe {
    int x;
    int y;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const Probe& p) {
    return out << "(" << p.x << ", " << p.y << ") -> " << p.expected;
}

// ---- the menu's five items ---------------------------------------------------

// The panel at (30, 220) in play: items' boxes span rows 233..288 and
// columns 43..98, 108..163, 173..228, 238..293, 303..358.
constexpr int PanelX = 30;
constexpr int PanelInPlayY = 220;
constexpr int PanelAtTitleY = 450;

class MenuItemBox : public testing::TestWithParam<Probe> {};

TEST_P(MenuItemBox, HoldsItsBoundsOnly) {
    const Probe p = GetParam();
    EXPECT_EQ(menuItemAt(PanelX, PanelInPlayY, p.x, p.y), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MenuItemBox,
                         testing::Values(Probe{70, 232, NoMenuItem}, Probe{70, 233, 1}, Probe{70, 288, 1},
                                         Probe{70, 289, NoMenuItem}));

INSTANTIATE_TEST_SUITE_P(Columns, MenuItemBox,
                         testing::Values(Probe{42, 260, NoMenuItem}, Probe{43, 260, 1}, Probe{98, 260, 1},
                                         Probe{99, 260, NoMenuItem}, Probe{107, 260, NoMenuItem}, Probe{108, 260, 2},
                                         Probe{163, 260, 2}, Probe{164, 260, NoMenuItem}, Probe{172, 260, NoMenuItem},
                                         Probe{173, 260, 3}, Probe{228, 260, 3}, Probe{229, 260, NoMenuItem},
                                         // x + 207 and x + 272: on the highlight squares of items 4
                                         // and 5, one pixel left of their boxes.
                                         Probe{237, 260, NoMenuItem}, Probe{238, 260, 4}, Probe{293, 260, 4},
                                         Probe{294, 260, NoMenuItem}, Probe{302, 260, NoMenuItem}, Probe{303, 260, 5},
                                         Probe{358, 260, 5}, Probe{359, 260, NoMenuItem}));

// At the title the same boxes move down with the panel.
TEST(MenuItemBoxAtTheTitle, FollowsThePanel) {
    const Probe probes[] = {{43, 463, 1}, {43, 462, NoMenuItem}, {358, 518, 5}, {358, 519, NoMenuItem}};
    for (const Probe& p : probes) EXPECT_EQ(menuItemAt(PanelX, PanelAtTitleY, p.x, p.y), p.expected) << p;
}

// ---- the bonus bar's six slots -------------------------------------------------

constexpr int NoSlot = NoSelection;

class BonusSlotBox : public testing::TestWithParam<Probe> {};

TEST_P(BonusSlotBox, HoldsItsBoundsOnly) {
    const Probe p = GetParam();
    EXPECT_EQ(bonusSlotAt(p.x, p.y), p.expected);
}

// Both edges of every box, on its top row (497) and its bottom row (552).
INSTANTIATE_TEST_SUITE_P(Edges, BonusSlotBox,
                         testing::Values(Probe{8, 497, 0}, Probe{63, 552, 0}, Probe{74, 497, 1}, Probe{129, 552, 1},
                                         Probe{137, 497, 2}, Probe{192, 552, 2}, Probe{202, 497, 3}, Probe{257, 552, 3},
                                         Probe{267, 497, 4}, Probe{322, 552, 4}, Probe{332, 497, 5},
                                         Probe{387, 552, 5}));

// The gaps between the boxes, left and right of the bar, above and below it.
INSTANTIATE_TEST_SUITE_P(JustOutside, BonusSlotBox,
                         testing::Values(Probe{7, 520, NoSlot}, Probe{64, 520, NoSlot}, Probe{73, 520, NoSlot},
                                         Probe{130, 520, NoSlot}, Probe{136, 520, NoSlot}, Probe{193, 520, NoSlot},
                                         Probe{201, 520, NoSlot}, Probe{258, 520, NoSlot}, Probe{266, 520, NoSlot},
                                         Probe{323, 520, NoSlot}, Probe{331, 520, NoSlot}, Probe{388, 520, NoSlot},
                                         Probe{100, 496, NoSlot}, Probe{100, 553, NoSlot}));

// ---- the achievement index page -------------------------------------------------

constexpr int NoEntry = NoAchievementEntry;

class AchievementEntryBox : public testing::TestWithParam<Probe> {};

TEST_P(AchievementEntryBox, HoldsItsBoundsOnly) {
    const Probe p = GetParam();
    EXPECT_EQ(achievementEntryAt(p.x, p.y), p.expected);
}

// Entries share x 269..374, at y 68..117, 199..248, 327..376 and 463..512:
// opposite corners of each box.
INSTANTIATE_TEST_SUITE_P(Corners, AchievementEntryBox,
                         testing::Values(Probe{269, 68, 0}, Probe{374, 117, 0}, Probe{269, 199, 1}, Probe{374, 248, 1},
                                         Probe{269, 327, 2}, Probe{374, 376, 2}, Probe{269, 463, 3},
                                         Probe{374, 512, 3}));

// Left and right of the column, above and below each entry, and far away.
INSTANTIATE_TEST_SUITE_P(JustOutside, AchievementEntryBox,
                         testing::Values(Probe{268, 90, NoEntry}, Probe{375, 90, NoEntry}, Probe{300, 67, NoEntry},
                                         Probe{300, 118, NoEntry}, Probe{300, 198, NoEntry}, Probe{300, 249, NoEntry},
                                         Probe{300, 326, NoEntry}, Probe{300, 377, NoEntry}, Probe{300, 462, NoEntry},
                                         Probe{300, 513, NoEntry}, Probe{150, 300, NoEntry}));

// The close mark is 24 by 24, drawn at (1, 1); its box runs from (2, 2) to (26, 26).
TEST(CloseBox, RunsFromTwoToTheMarksSizePlusTwo) {
    constexpr int MarkSize = 24;
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{2, 2, true},    {26, 26, true},  {10, 10, true},  {1, 1, false},
                          {27, 27, false}, {27, 10, false}, {10, 27, false}, {1, 10, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(inCloseBox(c.x, c.y, MarkSize, MarkSize), c.inside) << "(" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
