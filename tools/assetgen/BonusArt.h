#pragma once
// The nine bonus icons of the bonus bar, 55 x 55 and opaque, each saying in
// a picture and a word what the bonus does.
#include "ArtCanvas.h"

namespace art {

constexpr int BonusKindCount = 9;
constexpr int BonusPictureSize = 55;

// kind is 1..9, in the bonus bar's order.
Canvas paintBonus(int kind);

}  // namespace art
