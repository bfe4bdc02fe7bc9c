#pragma once
// The overlays' three fonts, each a sheet of grey letters in equal cells with
// their advances below (the layout in board/FontSheet.h). The game tints the
// letters itself, so one sheet serves every colour of text.
#include "ArtCanvas.h"

#include "board/FontSheet.h"

namespace art {

Canvas paintFontSheet(FontStyle style);

}  // namespace art
