#pragma once
// The frame shown at a size that is no whole factor of it, every game pixel
// kept sharp ("sharp bilinear" at its limit): as if each game pixel were
// first enlarged to a block of shown x shown window pixels and the result
// then averaged down by the frame's own size. Each window pixel shows the
// game pixels it covers, in the shares it covers them: along each axis at
// most two (a window pixel is never longer than a game pixel at a factor of
// 1 or more), and two only where it straddles the edge between them. A game
// pixel is a solid block; its edges share one window pixel with the next.
#include <cstdint>
#include <vector>

// A pixel's share of a window pixel, in 128ths: all of it. Seven bits keep a
// component's difference times a share within 16 bits, the width of the
// vectors' multiply.
constexpr int ShareBits = 7;
constexpr int FullShare = 1 << ShareBits;

// One axis of the fitted picture.
struct AxisShares {
    // For each window pixel along the axis: the first game pixel it shows
    // and that pixel's share of it; the rest (when share < FullShare) is
    // the next game pixel's.
    std::vector<int> first;
    std::vector<int> share;
    // For each game pixel: the window pixels [shownFrom, shownTo) showing it.
    std::vector<int> shownFrom;
    std::vector<int> shownTo;
};

// The shares of a frame's axis of gameLength pixels shown at shownLength
// (at least gameLength). At a whole factor every share is full.
AxisShares axisShares(int gameLength, int shownLength);

// The loops written for AVX2 are taken where the processor has it, unless
// this says otherwise (for tests, which compare them with the portable
// ones). False when the processor cannot take the way asked for.
bool allowVectorLoops(bool allowed);

// Frame columns [left, right) and rows [top, bottom), or window columns and
// rows of the picture, counted from its corner.
struct PixelBand {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    bool empty() const { return left >= right || top >= bottom; }
};

// Where a window pixel of 32 bits keeps its three 8-bit components, and the
// bits it sets besides (an opaque alpha).
struct ComponentPlaces {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    std::uint32_t alwaysSet = 0;
};

// A game pixel as a window pixel of these places: each component widened to
// 8 bits as the game widens (rgb565::widenedColour), by the same arithmetic.
inline std::uint32_t placedPixel(std::uint16_t value, const ComponentPlaces& places) {
    const std::uint32_t red = value >> 11;
    const std::uint32_t green = (value >> 5) & 0x3Fu;
    const std::uint32_t blue = value & 0x1Fu;
    return ((red << 3 | red >> 2) << places.redShift) | ((green << 2 | green >> 4) << places.greenShift) |
           ((blue << 3 | blue >> 2) << places.blueShift) | places.alwaysSet;
}

// Where the fitted picture's rows go: the scaler writes each window row it
// makes into the place row() gives, then calls finish().
class PictureRows {
public:
    virtual ~PictureRows() = default;
    // Room for the row's pixels of the band's columns, from its left.
    virtual std::uint32_t* row(int shownY) = 0;
    virtual void finish(int shownY) = 0;
    // True when each row's room stays as written, and apart from the
    // others', until the picture is made: rows are then made in place.
    virtual bool keepsRows() const = 0;
};

// The pixels of one block of eight window columns: all lie within eight
// pixels of pickable_ from base (the frame's and, frameWidth on, the
// edges'); each column's pixel among them, and whether it is an edge's.
constexpr int PickBlockWidth = 8;
struct PickBlock {
    int base = 0;
    std::uint8_t index[PickBlockWidth] = {};
    std::int8_t edge[PickBlockWidth] = {};
};

// The frame fitted to one size, with its tables made once.
class SharpScale {
public:
    SharpScale(int frameWidth, int frameHeight, int shownWidth, int shownHeight);

    bool scales(int frameWidth, int frameHeight, int shownWidth, int shownHeight) const;

    // The window pixels that show some of the frame's band: where a
    // change there is seen.
    PixelBand shownBand(PixelBand frameBand) const;

    // Writes the window pixels of shown (from shownBand) into `rows`:
    // each game pixel of the frame (pitch in pixels) a 32-bit pixel of
    // these places (placedPixel).
    void scale(const std::uint16_t* frame, int framePitch, PixelBand shown, const ComponentPlaces& places,
               PictureRows& rows);

private:
    // Frame row y made window-wide for the band's columns, into `to`.
    void makeRowAcross(const std::uint16_t* frame, int framePitch, int y, PixelBand shown,
                       const ComponentPlaces& places, std::uint32_t* to);

    // Frame row y made window-wide, kept for the window rows that share it:
    // made into `place` (a window row), or into a row of across_ when
    // nullptr. Two rows are held, by the row's parity.
    const std::uint32_t* rowAcross(const std::uint16_t* frame, int framePitch, int y, PixelBand shown,
                                   const ComponentPlaces& places, std::uint32_t* place);

    int frameWidth_;
    int frameHeight_;
    AxisShares columns_;
    AxisShares rows_;
    // Two rows made window-wide, for the rows held.
    std::vector<std::uint32_t> across_[2];
    // A frame row's pixels in the window's format, then the mixes at the
    // edges after them (frame pixel x's at frameWidth + x), for rowAcross.
    std::vector<std::uint32_t> pickable_;
    // For each window column, its pixel of pickable_.
    std::vector<int> pickedPixel_;
    // The same by blocks of PickBlockWidth columns, for processors that
    // permute a vector's pixels (SharpScale.cpp).
    std::vector<PickBlock> pickBlocks_;
    // For each byte of a frame row's pixels, the share of that pixel at the
    // edge after it.
    std::vector<std::uint8_t> edgeShares_;
    struct HeldRow {
        int y = -1;
        const std::uint32_t* pixels = nullptr;
    };
    HeldRow held_[2];
};
