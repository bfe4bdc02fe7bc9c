#include "gfx/Present.h"

#include "board/Geometry.h"
#include "gfx/FramePlacement.h"
#include "gfx/Pixels.h"
#include "gfx/Rgb565.h"
#include "gfx/SharpScale.h"
#include "gfx/SurfaceCopy.h"
#include "gfx/SurfaceHandle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int ConvertedBytesPerPixel = 4;
constexpr int ValueSide = 256;
constexpr int Values565 = ValueSide * ValueSide;

// The window's pixel for each 16-bit value; empty when frames go as they are.
std::vector<std::uint32_t> windowPixels;

// The frame last put on the screen, to send only the rows that changed;
// empty until the first frame and after the window changes.
std::vector<std::uint8_t> shownFrame;

const FrameDecoration* decoration = nullptr;

// The copy of the frame that the decoration paints on, kept between frames.
SurfaceHandle decorated;

const SDL_Surface* lastImage = nullptr;

// The window whose placement the display chose (a fitted picture, say), and
// its size then; any other surface gets the largest whole factor it holds.
const SDL_Surface* placedWindow = nullptr;
int placedWidth = 0;
int placedHeight = 0;
FramePlacement placedPlacement;

// The fitted picture's tables, made again when its size changes.
std::unique_ptr<SharpScale> sharpScale;

// Rows [top, bottom) and columns [left, right) of a frame: what changed.
struct RowBand {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool empty() const { return top >= bottom; }
    int width() const { return right - left; }
};

// A component of 8 bits in its place in a pixel: its top bits kept.
std::uint32_t packed(std::uint8_t component, Uint8 loss, Uint8 shift) {
    return static_cast<std::uint32_t>(component >> loss) << shift;
}

std::uint8_t unpacked(std::uint32_t pixel, std::uint32_t mask, Uint8 shift) {
    return static_cast<std::uint8_t>((pixel & mask) >> shift);
}

bool hasWholeBytes(const SDL_PixelFormat* format) {
    return format->palette == nullptr && format->Rloss == 0 && format->Gloss == 0 && format->Bloss == 0;
}

// Every 16-bit value, once, in the window's format.
std::vector<std::uint32_t> conversionTable(const SDL_PixelFormat* window) {
    std::vector<std::uint32_t> table(Values565);
    for (std::size_t value = 0; value < table.size(); ++value) {
        table[value] = windowPixelOf(static_cast<std::uint16_t>(value), window);
    }
    return table;
}

std::uint32_t tablePixelOf(std::uint16_t value) { return windowPixels[value]; }

const std::uint8_t* rowOf(const SDL_Surface* surface, int y) {
    return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
}

RowBand wholeFrame(const SDL_Surface* frame) { return RowBand{0, frame->h, 0, frame->w}; }

// The first and one past the last byte where two rows of `bytes` differ.
std::pair<std::size_t, std::size_t> differingBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes) {
    std::size_t first = 0;
    while (first < bytes && a[first] == b[first]) ++first;
    std::size_t end = bytes;
    while (end > first && a[end - 1] == b[end - 1]) --end;
    return {first, end};
}

// The rows and columns where the frame differs from the one on the screen,
// and the frame remembered as shown. A first frame differs everywhere. Only
// that rectangle goes to the screen: under sdl12-compat every pixel sent is
// converted once more, and the title's flickering disc is a third of the
// frame's width.
RowBand takeChangedRows(const SDL_Surface* frame) {
    const std::size_t rowBytes = static_cast<std::size_t>(frame->pitch);
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(frame->h);
    if (shownFrame.size() != bytes) {
        shownFrame.assign(rowOf(frame, 0), rowOf(frame, 0) + bytes);
        return wholeFrame(frame);
    }
    const std::size_t pixelBytes = frame->format->BytesPerPixel;
    const std::size_t usedBytes = static_cast<std::size_t>(frame->w) * pixelBytes;
    RowBand band{frame->h, 0, frame->w, 0};
    for (int y = 0; y < frame->h; ++y) {
        std::uint8_t* shown = shownFrame.data() + static_cast<std::size_t>(y) * rowBytes;
        if (std::memcmp(shown, rowOf(frame, y), rowBytes) == 0) continue;
        const auto [first, end] = differingBytes(shown, rowOf(frame, y), usedBytes);
        std::memcpy(shown, rowOf(frame, y), rowBytes);
        if (band.top > y) band.top = y;
        band.bottom = y + 1;
        band.left = std::min(band.left, static_cast<int>(first / pixelBytes));
        band.right = std::max(band.right, static_cast<int>((end + pixelBytes - 1) / pixelBytes));
    }
    // Rows that differ only in their padding past the last pixel show nothing new.
    if (band.right <= band.left) return RowBand{};
    return band;
}

// One frame row written at the factor: each pixel factor times across, then
// the finished window row copied down factor - 1 times. Factor, when not 0,
// is the factor made a constant of the inner loop, so that it unrolls.
template <int Factor, typename Pixel, typename Convert>
void enlargeRow(const std::uint16_t* from, int width, std::uint8_t* to, int pitch, int factor, Convert convert) {
    const int n = Factor > 0 ? Factor : factor;
    auto* pixels = reinterpret_cast<Pixel*>(to);
    for (int x = 0; x < width; ++x) {
        const Pixel value = convert(from[x]);
        for (int k = 0; k < n; ++k) *pixels++ = value;
    }
    const std::size_t rowBytes = sizeof(Pixel) * static_cast<std::size_t>(width) * static_cast<std::size_t>(n);
    for (int k = 1; k < n; ++k) std::memcpy(to + k * pitch, to, rowBytes);
}

template <int Factor, typename Pixel, typename Convert>
void enlargeRowsBy(const SDL_Surface* frame, SDL_Surface* window, RowBand rows, const FramePlacement& placement,
                   Convert convert) {
    const int n = placement.scale;
    auto* corner = static_cast<std::uint8_t*>(window->pixels) + placement.offsetY * window->pitch +
                   placement.offsetX * static_cast<int>(sizeof(Pixel));
    const int leftBytes = rows.left * n * static_cast<int>(sizeof(Pixel));
    for (int y = rows.top; y < rows.bottom; ++y) {
        const auto* from = reinterpret_cast<const std::uint16_t*>(rowOf(frame, y)) + rows.left;
        enlargeRow<Factor, Pixel>(from, rows.width(), corner + y * n * window->pitch + leftBytes, window->pitch, n,
                                  convert);
    }
}

// The window's factors have loops of their own; a full screen larger still
// (a desktop of more than 3348 x 2232) takes the general loop.
template <typename Pixel, typename Convert>
void enlargeRows(const SDL_Surface* frame, SDL_Surface* window, RowBand rows, const FramePlacement& placement,
                 Convert convert) {
    switch (placement.scale) {
        case 1: enlargeRowsBy<1, Pixel>(frame, window, rows, placement, convert); break;
        case 2: enlargeRowsBy<2, Pixel>(frame, window, rows, placement, convert); break;
        case 3: enlargeRowsBy<3, Pixel>(frame, window, rows, placement, convert); break;
        case 4: enlargeRowsBy<4, Pixel>(frame, window, rows, placement, convert); break;
        case 5: enlargeRowsBy<5, Pixel>(frame, window, rows, placement, convert); break;
        case 6: enlargeRowsBy<6, Pixel>(frame, window, rows, placement, convert); break;
        default: enlargeRowsBy<0, Pixel>(frame, window, rows, placement, convert); break;
    }
}

// The frame in the window's format, pixel by pixel through windowPixelOf,
// with the window's palette if it has one. A frame of another format than
// the game's (none today) is left to SDL's converter.
SurfaceHandle convertedFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (!rgb565::isRgb565(frame)) return SurfaceHandle(SDL_ConvertSurface(frame, window->format, SDL_SWSURFACE));
    const SDL_PixelFormat* format = window->format;
    SurfaceHandle converted(SDL_CreateRGBSurface(SDL_SWSURFACE, frame->w, frame->h, format->BitsPerPixel, format->Rmask,
                                                 format->Gmask, format->Bmask, format->Amask));
    if (!converted) return converted;
    if (format->palette != nullptr)
        SDL_SetColors(converted.get(), format->palette->colors, 0, format->palette->ncolors);
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            putPixel(converted.get(), x, y, windowPixelOf(static_cast<std::uint16_t>(getPixel(frame, x, y)), format));
        }
    }
    return converted;
}

// A window of any other format (no display of today needs this path): the
// frame converted as above, then copied or stretched by SDL between two
// surfaces of one format, which moves pixels without changing them.
void presentThroughWindowFormat(SDL_Surface* frame, SDL_Surface* window, const FramePlacement& placement) {
    SurfaceHandle converted = convertedFrame(frame, window);
    if (!converted) return;
    SDL_Rect to{static_cast<Sint16>(placement.offsetX), static_cast<Sint16>(placement.offsetY),
                static_cast<Uint16>(frame->w * placement.scale), static_cast<Uint16>(frame->h * placement.scale)};
    if (placement.scale == SmallestScale) {
        SDL_BlitSurface(converted.get(), nullptr, window, &to);
    } else {
        SDL_SoftStretch(converted.get(), nullptr, window, &to);
    }
}

bool fitsEnlarged(const SDL_Surface* frame, const SDL_Surface* window, const FramePlacement& placement) {
    return placement.offsetX + frame->w * placement.scale <= window->w &&
           placement.offsetY + frame->h * placement.scale <= window->h;
}

void enlargeFrame(SDL_Surface* frame, SDL_Surface* window, RowBand rows, const FramePlacement& placement) {
    if (!fitsEnlarged(frame, window, placement)) return;
    const bool byTable = !windowPixels.empty() && window->format->BytesPerPixel == ConvertedBytesPerPixel;
    const bool asItIs = rgb565::isRgb565(window);
    if (!rgb565::isRgb565(frame) || (!byTable && !asItIs)) {
        presentThroughWindowFormat(frame, window, placement);
        return;
    }
    const bool lock = SDL_MUSTLOCK(window) != 0;
    if (lock && SDL_LockSurface(window) != 0) return;
    if (byTable) {
        enlargeRows<std::uint32_t>(frame, window, rows, placement, tablePixelOf);
    } else {
        enlargeRows<std::uint16_t>(frame, window, rows, placement, [](std::uint16_t value) { return value; });
    }
    if (lock) SDL_UnlockSurface(window);
}

bool converts(const SDL_Surface* frame, const SDL_Surface* window) {
    return !windowPixels.empty() && rgb565::isRgb565(frame) &&
           window->format->BytesPerPixel == ConvertedBytesPerPixel && frame->w <= window->w && frame->h <= window->h;
}

// The frame as it is, one game pixel a window pixel from the corner: the
// path of an unscaled window, which does no more than it always did.
void presentUnscaled(SDL_Surface* frame, SDL_Surface* window, RowBand rows, bool toScreen) {
    if (converts(frame, window)) {
        const bool lock = SDL_MUSTLOCK(window) != 0;
        if (lock && SDL_LockSurface(window) != 0) return;
        enlargeRowsBy<1, std::uint32_t>(frame, window, rows, FramePlacement{}, tablePixelOf);
        if (lock) SDL_UnlockSurface(window);
    } else if (rgb565::isRgb565(frame) && rgb565::isRgb565(window)) {
        copyWholeSurface(frame, window);
    } else {
        presentThroughWindowFormat(frame, window, FramePlacement{});
    }
    if (toScreen)
        SDL_UpdateRect(window, rows.left, rows.top, static_cast<Uint32>(rows.width()),
                       static_cast<Uint32>(rows.bottom - rows.top));
}

// ---- The fitted picture (gfx/SharpScale) ----

constexpr int RedByteShift = 16;
constexpr int GreenByteShift = 8;
constexpr std::uint32_t ByteMask = 0xFF;

// A window whose components are not whole bytes of a 32-bit pixel gets its
// fitted rows mixed in widened colours, red in the third byte, then packed.
constexpr ComponentPlaces WidenedPlaces{RedByteShift, GreenByteShift, 0, 0};

ComponentPlaces placesOf(const SDL_PixelFormat* window) {
    return ComponentPlaces{window->Rshift, window->Gshift, window->Bshift, window->Amask};
}

rgb565::Rgb888 colourOfWidened(std::uint32_t pixel) {
    return rgb565::Rgb888{static_cast<std::uint8_t>(pixel >> RedByteShift & ByteMask),
                          static_cast<std::uint8_t>(pixel >> GreenByteShift & ByteMask),
                          static_cast<std::uint8_t>(pixel & ByteMask)};
}

// A window of 32-bit pixels with a whole byte for each component: the rows
// are made in its own format, straight into it.
class WindowRows32 : public PictureRows {
public:
    WindowRows32(SDL_Surface* window, const FramePlacement& placement, int left)
        : corner_(static_cast<std::uint8_t*>(window->pixels) + placement.offsetY * window->pitch +
                  (placement.offsetX + left) * ConvertedBytesPerPixel),
          pitch_(window->pitch) {}
    std::uint32_t* row(int shownY) override { return reinterpret_cast<std::uint32_t*>(corner_ + shownY * pitch_); }
    void finish(int) override {}
    bool keepsRows() const override { return true; }

private:
    std::uint8_t* corner_;
    int pitch_;
};

// Widened colours packed as the game's own 5-6-5, each component's top bits
// kept (what windowPixelOf would make of the colour), in a loop the compiler
// makes one of vectors.
void packAs565(const std::uint32_t* __restrict from, std::uint16_t* __restrict to, std::size_t count) {
    constexpr int RedFrom = RedByteShift + 8 - 5 - 11;
    constexpr int GreenFrom = GreenByteShift + 8 - 6 - 5;
    constexpr int BlueFrom = 8 - 5;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = from[i];
        to[i] = static_cast<std::uint16_t>(((pixel >> RedFrom) & rgb565::RedMask) |
                                           ((pixel >> GreenFrom) & rgb565::GreenMask) |
                                           ((pixel >> BlueFrom) & rgb565::BlueMask));
    }
}

// Any other window: the rows are made of widened colours, then each pixel is
// packed into the window's format as windowPixelOf packs the game's colours.
class PackedWindowRows : public PictureRows {
public:
    PackedWindowRows(SDL_Surface* window, const FramePlacement& placement, PixelBand shown)
        : window_(window), placement_(placement), shown_(shown), scratch_(static_cast<std::size_t>(shown.width())) {}
    std::uint32_t* row(int) override { return scratch_.data(); }
    bool keepsRows() const override { return false; }
    void finish(int shownY) override {
        const int y = placement_.offsetY + shownY;
        const int left = placement_.offsetX + shown_.left;
        if (rgb565::isRgb565(window_)) {
            auto* to =
                reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(window_->pixels) + y * window_->pitch) +
                left;
            packAs565(scratch_.data(), to, scratch_.size());
            return;
        }
        for (std::size_t i = 0; i < scratch_.size(); ++i)
            putPixel(window_, left + static_cast<int>(i), y, windowPixelOfColour(colourOfWidened(scratch_[i])));
    }

private:
    std::uint32_t windowPixelOfColour(rgb565::Rgb888 c) const {
        const SDL_PixelFormat* format = window_->format;
        if (format->palette != nullptr) return SDL_MapRGB(window_->format, c.r, c.g, c.b);
        return packed(c.r, format->Rloss, format->Rshift) | packed(c.g, format->Gloss, format->Gshift) |
               packed(c.b, format->Bloss, format->Bshift) | format->Amask;
    }

    SDL_Surface* window_;
    FramePlacement placement_;
    PixelBand shown_;
    std::vector<std::uint32_t> scratch_;
};

bool fitsFitted(const SDL_Surface* window, const FramePlacement& placement) {
    return placement.offsetX + shownWidth(placement) <= window->w &&
           placement.offsetY + shownHeight(placement) <= window->h;
}

SharpScale& sharpScaleFor(const SDL_Surface* frame, const FramePlacement& placement) {
    if (!sharpScale || !sharpScale->scales(frame->w, frame->h, shownWidth(placement), shownHeight(placement)))
        sharpScale = std::make_unique<SharpScale>(frame->w, frame->h, shownWidth(placement), shownHeight(placement));
    return *sharpScale;
}

// The changed rows fitted into the window; the window pixels written, from
// the picture's corner (empty when nothing was).
PixelBand fitIntoWindow(SDL_Surface* frame, SDL_Surface* window, RowBand rows, const FramePlacement& placement) {
    if (!rgb565::isRgb565(frame) || !fitsFitted(window, placement)) return PixelBand{};
    SharpScale& scale = sharpScaleFor(frame, placement);
    const PixelBand shown = scale.shownBand(PixelBand{rows.left, rows.top, rows.right, rows.bottom});
    const bool lock = SDL_MUSTLOCK(window) != 0;
    if (lock && SDL_LockSurface(window) != 0) return PixelBand{};
    const auto* pixels = static_cast<const std::uint16_t*>(frame->pixels);
    const int pitch = frame->pitch / static_cast<int>(sizeof(std::uint16_t));
    const bool ownFormat = window->format->BytesPerPixel == ConvertedBytesPerPixel && hasWholeBytes(window->format);
    if (ownFormat) {
        WindowRows32 target(window, placement, shown.left);
        scale.scale(pixels, pitch, shown, placesOf(window->format), target);
    } else {
        PackedWindowRows target(window, placement, shown);
        scale.scale(pixels, pitch, shown, WidenedPlaces, target);
    }
    if (lock) SDL_UnlockSurface(window);
    return shown;
}

// The frame copied and painted over; the frame itself when no copy can be
// made (then the picture goes without what was meant to be over it).
SDL_Surface* decoratedCopyOf(SDL_Surface* frame) {
    if (!copiesWhole(frame, decorated.get())) {
        const SDL_PixelFormat* f = frame->format;
        decorated.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, frame->w, frame->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                             f->Bmask, f->Amask));
    }
    if (!copiesWhole(frame, decorated.get())) return frame;
    copyWholeSurface(frame, decorated.get());
    decoration->paint(decorated.get());
    return decorated.get();
}

}  // namespace

void setFrameDecoration(const FrameDecoration* newDecoration) { decoration = newDecoration; }

const SDL_Surface* lastPresentedImage() { return lastImage; }

int windowDepth(const SDL_PixelFormat* display) {
    return display != nullptr && display->BytesPerPixel == ConvertedBytesPerPixel ? display->BitsPerPixel : ScreenDepth;
}

std::uint32_t windowPixelOf(std::uint16_t pixel, const SDL_PixelFormat* window) {
    const rgb565::Rgb888 c = rgb565::widenedColour(pixel);
    // A window of palette colours has no masks: SDL picks the nearest entry.
    if (window->palette != nullptr) return SDL_MapRGB(window, c.r, c.g, c.b);
    return packed(c.r, window->Rloss, window->Rshift) | packed(c.g, window->Gloss, window->Gshift) |
           packed(c.b, window->Bloss, window->Bshift) | window->Amask;
}

rgb565::Rgb888 windowColourOf(std::uint32_t pixel, const SDL_PixelFormat* window) {
    if (rgb565::isRgb565(window)) return rgb565::widenedColour(static_cast<std::uint16_t>(pixel));
    if (hasWholeBytes(window)) {
        return rgb565::Rgb888{unpacked(pixel, window->Rmask, window->Rshift),
                              unpacked(pixel, window->Gmask, window->Gshift),
                              unpacked(pixel, window->Bmask, window->Bshift)};
    }
    rgb565::Rgb888 c;
    SDL_GetRGB(pixel, window, &c.r, &c.g, &c.b);
    return c;
}

void preparePresent(SDL_Surface* window) {
    placedWindow = nullptr;
    windowPixels.clear();
    shownFrame.clear();
    // A new window shows nothing yet.
    lastImage = nullptr;
    if (window == nullptr || window->format->BytesPerPixel != ConvertedBytesPerPixel) return;
    windowPixels = conversionTable(window->format);
}

void preparePresent(SDL_Surface* window, const FramePlacement& placement) {
    preparePresent(window);
    if (window == nullptr) return;
    placedWindow = window;
    placedWidth = window->w;
    placedHeight = window->h;
    placedPlacement = placement;
}

FramePlacement placementIn(const SDL_Surface* window) {
    if (window == placedWindow && window->w == placedWidth && window->h == placedHeight) return placedPlacement;
    return placeFrame(window->w, window->h);
}

void presentWholeNextFrame() { shownFrame.clear(); }

void presentFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (frame == nullptr || window == nullptr) return;
    // Nothing shown over the frame: it goes as it always did, with no copy.
    SDL_Surface* image = decoration != nullptr && decoration->shown() ? decoratedCopyOf(frame) : frame;
    lastImage = image;
    presentPlainFrame(image, window);
}

void presentPlainFrame(SDL_Surface* frame, SDL_Surface* window) {
    if (frame == nullptr || window == nullptr) return;
    // Only the window's own surface goes to the screen, and only the rows
    // that changed: the window keeps the rest from the frame before. A test
    // may present into a surface of its own, which gets the whole frame.
    const bool toScreen = window == SDL_GetVideoSurface();
    const RowBand rows = toScreen ? takeChangedRows(frame) : wholeFrame(frame);
    if (rows.empty()) return;
    const FramePlacement placement = placementIn(window);
    if (!isWholeFactor(placement)) {
        const PixelBand shown = fitIntoWindow(frame, window, rows, placement);
        if (toScreen && !shown.empty()) {
            SDL_UpdateRect(window, placement.offsetX + shown.left, placement.offsetY + shown.top,
                           static_cast<Uint32>(shown.width()), static_cast<Uint32>(shown.bottom - shown.top));
        }
        return;
    }
    if (placement.scale == SmallestScale && placement.offsetX == 0 && placement.offsetY == 0) {
        presentUnscaled(frame, window, rows, toScreen);
        return;
    }
    enlargeFrame(frame, window, rows, placement);
    const int scale = placement.scale;
    if (toScreen) {
        SDL_UpdateRect(window, placement.offsetX + rows.left * scale, placement.offsetY + rows.top * scale,
                       static_cast<Uint32>(rows.width() * scale),
                       static_cast<Uint32>((rows.bottom - rows.top) * scale));
    }
}
