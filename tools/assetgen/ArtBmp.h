#pragma once
// Writing finished canvases as Windows BMP files, the form the game loads with
// SDL_LoadBMP. The game's pictures are 16-bit 5-6-5 (BI_BITFIELDS), the
// format of its back buffer, so that drawing them is a plain copy; the window
// icon stays 24-bit. The encoder is our own so that every byte of the file is
// fixed by the picture alone.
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

enum class Depth { Rgb565, Rgb888 };

Bytes encodeBmp(const Canvas& canvas, Transparency transparency, Depth depth = Depth::Rgb565);

// A 24-bit colour as a 5-6-5 pixel: each component cut to its top bits, as
// SDL's blit cut the 24-bit pictures when it drew them into the back buffer.
// In a keyed picture only the see-through key becomes the key's 5-6-5 value;
// a colour that would land on it loses one step of green instead.
std::uint16_t packed565(Rgb8 pixel, Transparency transparency);

// The picture's pixels exactly as encodeBmp stores them.
Rgb8 storedPixel(const Canvas& canvas, int x, int y, Transparency transparency);

// Writes the canvas to dataDir/relativePath as a BMP file.
void savePicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                 Transparency transparency, Depth depth = Depth::Rgb565);

// Writes the canvas gzip-packed (a ".vrn" file whose content is the BMP).
void savePackedPicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                       Transparency transparency);

}  // namespace art
