/*
 * Turns a canvas into PNG bytes in memory and hands them to writeFile. The pixels are first
 * flattened to four bytes each, then libpng's simplified API runs twice over that buffer, once to
 * learn the size and once to encode. A libpng failure ends the tool with exit code 1.
 */
#include "ArtPng.h"

#include <png.h>
#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

constexpr int ComponentsPerPixel = 4;

[[noreturn]] void fail(const char* message) {
    std::fprintf(stderr, "vorn-assetgen: cannot encode a PNG picture: %s\n", message);
    std::exit(1);
}

// The canvas row by row in the byte order of PNG_FORMAT_RGBA.
Bytes rgbaPixels(const Canvas& canvas) {
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * ComponentsPerPixel);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint8_t alpha = roundedComponent(canvas.coverage(x, y) * ComponentMax);
            // The test is on the alpha byte, not on the coverage: a pixel so faint that its alpha
            // comes out as 0 loses its colour too.
            const Rgb8 colour = alpha == 0 ? Rgb8{} : rounded(canvas.colour(x, y));
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, alpha});
        }
    }
    return pixels;
}

}  // namespace

Bytes encodePng(const Canvas& canvas) {
    const Bytes pixels = rgbaPixels(canvas);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    // A first pass with no buffer only measures the file.
    png_alloc_size_t size = 0;
    // A row stride of 0 tells libpng that the rows are tightly packed, which is how rgbaPixels
    // lays them out.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) fail(image.message);
    Bytes out(size);
    // size goes in as the capacity of out and comes back as the number of bytes written, so out is
    // trimmed to it afterwards.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) fail(image.message);
    out.resize(size);
    return out;
}

void savePng(const std::string& path, const Canvas& canvas) { writeFile(path, encodePng(canvas)); }

}  // namespace art
