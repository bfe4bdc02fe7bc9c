#include "achievements/IndexPageBoxes.h"

#include "achievements/AchievementRecord.h"

namespace {

constexpr int CloseBoxInset = 2;
constexpr int EntryLeft = 269;
constexpr int EntryRight = 374;
struct EntryRows {
    int top;
    int bottom;
};
constexpr EntryRows EntryRowRanges[AchievementCount] = {{68, 117}, {199, 248}, {327, 376}, {463, 512}};

}  // namespace

int achievementEntryAt(int x, int y) {
    if (x < EntryLeft || x > EntryRight) return NoAchievementEntry;
    for (int i = 0; i < AchievementCount; ++i) {
        if (y >= EntryRowRanges[i].top && y <= EntryRowRanges[i].bottom) return i;
    }
    return NoAchievementEntry;
}

bool inCloseBox(int x, int y, int markWidth, int markHeight) {
    return x >= CloseBoxInset && x <= markWidth + CloseBoxInset && y >= CloseBoxInset &&
           y <= markHeight + CloseBoxInset;
}
