#include "ArtBmp.h"

namespace art {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int BitsPerPixel = 24;
constexpr int BytesPerPixel = 3;
constexpr int RowAlignment = 4;
constexpr int PixelsPerMetre = 2835;  // 72 dots per inch
constexpr float SeeThroughBelow = 0.5f;
constexpr std::uint8_t NearKeyGreen = 254;

void putU16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void putU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

int paddedRowSize(int width) { return (width * BytesPerPixel + RowAlignment - 1) / RowAlignment * RowAlignment; }

void putHeaders(Bytes& out, int width, int height) {
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(paddedRowSize(width)) * height;
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;
    out.push_back('B');
    out.push_back('M');
    putU32(out, offset + pixelBytes);
    putU32(out, 0);  // reserved
    putU32(out, offset);
    putU32(out, InfoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    putU16(out, 1);                                   // one colour plane
    putU16(out, BitsPerPixel);
    putU32(out, 0);  // no compression
    putU32(out, pixelBytes);
    putU32(out, PixelsPerMetre);
    putU32(out, PixelsPerMetre);
    putU32(out, 0);  // no palette
    putU32(out, 0);
}

}  // namespace

Rgb8 storedPixel(const Canvas& canvas, int x, int y, Transparency transparency) {
    if (transparency == Transparency::Keyed && canvas.coverage(x, y) < SeeThroughBelow) return KeyGreen;
    Rgb8 pixel = rounded(canvas.colour(x, y));
    if (pixel == KeyGreen) pixel.g = NearKeyGreen;
    return pixel;
}

Bytes encodeBmp(const Canvas& canvas, Transparency transparency) {
    const int width = canvas.width();
    const int height = canvas.height();
    Bytes out;
    out.reserve(FileHeaderSize + InfoHeaderSize + static_cast<std::size_t>(paddedRowSize(width)) * height);
    putHeaders(out, width, height);
    const int padding = paddedRowSize(width) - width * BytesPerPixel;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb8 pixel = storedPixel(canvas, x, y, transparency);
            out.push_back(pixel.b);
            out.push_back(pixel.g);
            out.push_back(pixel.r);
        }
        for (int i = 0; i < padding; ++i) out.push_back(0);
    }
    return out;
}

void savePicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                 Transparency transparency) {
    writeFile(dataDir + "/" + relativePath, encodeBmp(canvas, transparency));
}

void savePackedPicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                       Transparency transparency) {
    writeGzipFile(dataDir + "/" + relativePath, encodeBmp(canvas, transparency));
}

}  // namespace art
