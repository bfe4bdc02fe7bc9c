#pragma once
// Writing finished canvases as PNG files with an alpha channel, the form the
// desktop's icon themes take. libpng encodes them; nothing of the time or the
// machine goes into the file, so its bytes are fixed by the picture alone.
#include "ArtCanvas.h"
#include "AssetFiles.h"

#include <string>

namespace art {

// 8 bits per component, red, green, blue and alpha; a pixel's alpha is its
// coverage, and a pixel left wholly uncovered is stored as zeros.
Bytes encodePng(const Canvas& canvas);

// Writes the canvas to path as a PNG file, creating folders.
void savePng(const std::string& path, const Canvas& canvas);

}  // namespace art
