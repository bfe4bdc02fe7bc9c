#pragma once
// The achievement screen: its index page and the four picture stories, one
// about the balls, one about the tiles, one about the bins and one to
// celebrate the biggest score, each page with its caption.
#include "ArtCanvas.h"
#include "board/StoryPages.h"

namespace art {

Canvas paintAchievementIndex();
// story 0..3, page 0..count - 1.
Canvas paintStoryPage(int story, int page);

}  // namespace art
