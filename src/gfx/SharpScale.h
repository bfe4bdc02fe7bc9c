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
    // The second game pixel mixed in: the next, or first again at a full share.
    std::vector<int> second;
    // For each game pixel: the window pixels [shownFrom, shownTo) showing it.
    std::vector<int> shownFrom;
    std::vector<int> shownTo;
};

// The shares of a frame's axis of gameLength pixels shown at shownLength
// (at least gameLength). At a whole factor every share is full.
AxisShares axisShares(int gameLength, int shownLength);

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

// Where the fitted picture's rows go: the scaler writes each window row it
// makes into the place row() gives, then calls finish().
class PictureRows {
public:
    virtual ~PictureRows() = default;
    // Room for the row's pixels of the band's columns, from its left.
    virtual std::uint32_t* row(int shownY) = 0;
    virtual void finish(int shownY) = 0;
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
    // each game pixel of the frame (pitch in pixels) through `pixelOf`, a
    // 32-bit pixel of 8-bit components for each 16-bit value.
    void scale(const std::uint16_t* frame, int framePitch, PixelBand shown, const std::uint32_t* pixelOf,
               PictureRows& rows);

private:
    // A frame row made window-wide for the band's columns, kept for the
    // window rows that share it; two rows are held, by the row's parity.
    const std::uint32_t* rowAcross(const std::uint16_t* frame, int framePitch, int y, PixelBand shown,
                                   const std::uint32_t* pixelOf);

    int frameWidth_;
    int frameHeight_;
    AxisShares columns_;
    AxisShares rows_;
    std::vector<std::uint32_t> across_[2];
    // A frame row's pixels in the window's format, then the mixes at the
    // edges after them (frame pixel x's at frameWidth + x), for rowAcross.
    std::vector<std::uint32_t> pickable_;
    // For each window column, its pixel of pickable_.
    std::vector<int> pickedPixel_;
    // For each byte of a frame row's pixels, the share of that pixel at the
    // edge after it.
    std::vector<std::uint16_t> edgeShares_;
    int acrossRow_[2] = {-1, -1};
};
