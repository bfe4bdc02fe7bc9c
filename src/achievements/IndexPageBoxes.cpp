/*
 * Tests clicks against the index page's fixed boxes, with both ends of each range included.
 */
#include "achievements/IndexPageBoxes.h"

#include "achievements/AchievementRecord.h"

namespace {

constexpr int CloseBoxInset = 2;

}  // namespace

int achievementEntryAt(int x, int y) {
    if (x < AchievementEntryLeft || x > AchievementEntryRight) return NoAchievementEntry;
    for (int i = 0; i < AchievementCount; ++i) {
        // The gaps belong to no entry: y = 117 is still entry 0, while 118 matches none.
        if (y >= AchievementEntryBoxes[i].top && y <= AchievementEntryBoxes[i].bottom) return i;
    }
    return NoAchievementEntry;
}

bool inCloseBox(int x, int y, int markWidth, int markHeight) {
    return x >= CloseBoxInset && x <= markWidth + CloseBoxInset && y >= CloseBoxInset &&
           y <= markHeight + CloseBoxInset;
}
