#pragma once
// The eight ball pictures, 17 x 17 on pure green: plus balls warm amber,
// minus balls cool ice blue, each showing its sign and value ("+3").
#include "ArtCanvas.h"
#include "board/Geometry.h"

namespace art {

constexpr int BallValueCount = 4;

// value is 1..4.
Canvas paintBall(bool minus, int value);

}  // namespace art
