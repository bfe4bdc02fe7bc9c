#pragma once
#include <cstdint>

// Shared `Direction` codes of grid keys, ball motion and tile drags.
enum Direction : std::int32_t {
    DirectionNone = 0,
    DirectionUp = 1,
    DirectionDown = 2,
    DirectionLeft = 3,
    DirectionRight = 4
};
