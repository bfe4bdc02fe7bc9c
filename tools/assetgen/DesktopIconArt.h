#pragma once
// The game's icon for the desktop's menus and launchers: the window icon's
// rounded dark plate with a neon track and a ball, drawn anew for each size
// the icon themes ask for, with as much detail as that size can carry.
#include "ArtCanvas.h"

#include <array>

namespace art {

constexpr std::array<int, 4> DesktopIconSizes{32, 48, 128, 256};

// A size x size icon on a see-through background: coverage is its alpha.
Canvas paintDesktopIcon(int size);

}  // namespace art
