#pragma once
// Writing finished canvases as Windows BMP files (24 bits per pixel, no
// compression), the form the game loads with SDL_LoadBMP. The encoder is our
// own so that every byte of the file is fixed by the picture alone.
#include "ArtCanvas.h"
#include "AssetFiles.h"

#include <string>

namespace art {

// Keyed: pixels the picture leaves mostly uncovered become pure green, the
// game's see-through colour. Opaque: coverage is ignored. In both, a painted
// pixel that happens to be pure green is moved one step off it, so that pure
// green only ever means "see-through".
enum class Transparency { Keyed, Opaque };

// Pure green, the colour key of every picture with see-through parts.
constexpr Rgb8 KeyGreen{0, 255, 0};

Bytes encodeBmp(const Canvas& canvas, Transparency transparency);

// The picture's pixels exactly as encodeBmp stores them.
Rgb8 storedPixel(const Canvas& canvas, int x, int y, Transparency transparency);

// Writes the canvas to dataDir/relativePath as a BMP file.
void savePicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                 Transparency transparency);

// Writes the canvas gzip-packed (a ".vrn" file whose content is the BMP).
void savePackedPicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                       Transparency transparency);

}  // namespace art
