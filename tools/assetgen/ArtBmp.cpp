/*
 * Turns a canvas into the bytes of a BMP file and writes them plain or gzip-packed. encodeBmp puts
 * the headers first and then the rows; each pixel passes through storedPixel, which settles what
 * is see-through, and at 16 bits also through packed565. Both steps guard the key colour, because
 * cutting a component to its top bits can turn a near-green into the key again. Headers and rows
 * take their row size from paddedRowSize, so the declared sizes match the bytes written.
 */
#include "ArtBmp.h"

namespace art {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int MasksSize = 12;
constexpr int RowAlignment = 4;
constexpr std::uint32_t NoCompression = 0;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t RedMask565 = 0xF800;
constexpr std::uint32_t GreenMask565 = 0x07E0;
constexpr std::uint32_t BlueMask565 = 0x001F;
constexpr std::uint16_t KeyGreen565 = 0x07E0;
constexpr std::uint16_t OneGreenStep565 = 0x0020;
constexpr int PixelsPerMetre = 2835;  // 72 dots per inch
constexpr float SeeThroughBelow = 0.5f;
// Enough to leave the key at 24 bits only: 254 >> 2 is 63, the same as 255 >> 2, so packed565
// needs its own step.
constexpr std::uint8_t NearKeyGreen = 254;

// BMP numbers are little-endian; writing byte by byte, lowest first, gives the same file on any
// host.
void putU16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void putU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

int bytesPerPixel(Depth depth) { return depth == Depth::Rgb565 ? 2 : 3; }

int paddedRowSize(int width, Depth depth) {
    // Rounds up to a multiple of 4, as BMP rows require: 3 pixels take 6 bytes at 16 bits and
    // become 8, or 9 bytes at 24 bits and become 12.
    return (width * bytesPerPixel(depth) + RowAlignment - 1) / RowAlignment * RowAlignment;
}

void putHeaders(Bytes& out, int width, int height, Depth depth) {
    const bool bitFields = depth == Depth::Rgb565;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(paddedRowSize(width, depth)) * height;
    // Pixels start at 14 + 40 + 12 = 66 with masks and at 54 without, so this condition must agree
    // with the early return below.
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize + (bitFields ? MasksSize : 0);
    out.push_back('B');
    out.push_back('M');
    putU32(out, offset + pixelBytes);
    putU32(out, 0);  // reserved
    putU32(out, offset);
    putU32(out, InfoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    putU16(out, 1);                                   // one colour plane
    putU16(out, static_cast<unsigned>(bytesPerPixel(depth) * 8));
    putU32(out, bitFields ? BitFields : NoCompression);
    putU32(out, pixelBytes);
    putU32(out, PixelsPerMetre);
    putU32(out, PixelsPerMetre);
    putU32(out, 0);  // no palette
    putU32(out, 0);
    if (!bitFields) return;
    putU32(out, RedMask565);
    putU32(out, GreenMask565);
    putU32(out, BlueMask565);
}

void putStoredPixel(Bytes& out, Rgb8 pixel, Transparency transparency, Depth depth) {
    if (depth == Depth::Rgb565) {
        putU16(out, packed565(pixel, transparency));
        return;
    }
    // BMP stores 24-bit pixels in the order blue, green, red.
    out.push_back(pixel.b);
    out.push_back(pixel.g);
    out.push_back(pixel.r);
}

}  // namespace

Rgb8 storedPixel(const Canvas& canvas, int x, int y, Transparency transparency) {
    // Coverage of exactly 0.5 still counts as painted. This return comes before the step off pure
    // green, so the key itself is stored untouched.
    if (transparency == Transparency::Keyed && canvas.coverage(x, y) < SeeThroughBelow) return KeyGreen;
    Rgb8 pixel = rounded(canvas.colour(x, y));
    if (pixel == KeyGreen) pixel.g = NearKeyGreen;
    return pixel;
}

std::uint16_t packed565(Rgb8 pixel, Transparency transparency) {
    const bool keyed = transparency == Transparency::Keyed;
    if (keyed && pixel == KeyGreen) return KeyGreen565;
    const auto packed = static_cast<std::uint16_t>((pixel.r >> 3) << 11 | (pixel.g >> 2) << 5 | (pixel.b >> 3));
    // For example (7, 252, 7) is not KeyGreen but packs to 0x07E0; in a keyed picture it becomes
    // 0x07C0 and stays visible. An opaque picture keeps 0x07E0.
    return keyed && packed == KeyGreen565 ? static_cast<std::uint16_t>(packed - OneGreenStep565) : packed;
}

Bytes encodeBmp(const Canvas& canvas, Transparency transparency, Depth depth) {
    const int width = canvas.width();
    const int height = canvas.height();
    Bytes out;
    // Only a reservation: the masks are counted even at 24 bits, where 12 bytes stay unused.
    out.reserve(FileHeaderSize + InfoHeaderSize + MasksSize +
                static_cast<std::size_t>(paddedRowSize(width, depth)) * height);
    putHeaders(out, width, height, depth);
    const int padding = paddedRowSize(width, depth) - width * bytesPerPixel(depth);
    // The last canvas row goes first, to match the positive height in the header; the other order
    // would show the picture upside down.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            putStoredPixel(out, storedPixel(canvas, x, y, transparency), transparency, depth);
        }
        for (int i = 0; i < padding; ++i) out.push_back(0);
    }
    return out;
}

void savePicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                 Transparency transparency, Depth depth) {
    writeFile(dataDir + "/" + relativePath, encodeBmp(canvas, transparency, depth));
}

void savePackedPicture(const std::string& dataDir, const std::string& relativePath, const Canvas& canvas,
                       Transparency transparency) {
    writeGzipFile(dataDir + "/" + relativePath, encodeBmp(canvas, transparency));
}

}  // namespace art
