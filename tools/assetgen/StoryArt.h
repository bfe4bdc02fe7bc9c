#pragma once
// The achievement screen: its index page and the four picture stories, one
// about the balls, one about the tiles, one about the bins and one to
// celebrate the biggest score, each page with its caption.
#include "ArtCanvas.h"

namespace art {

constexpr int StoryCount = 4;
// Pictures per story, in the achievement screen's order.
constexpr int StoryPageCounts[StoryCount] = {7, 6, 8, 5};

Canvas paintAchievementIndex();
// story 0..3, page 0..count - 1.
Canvas paintStoryPage(int story, int page);

}  // namespace art
