#include "gfx/SharpScale.h"

#include <algorithm>
#include <cstring>

AxisShares axisShares(int gameLength, int shownLength) {
    AxisShares axis;
    const auto n = static_cast<std::size_t>(shownLength);
    axis.first.resize(n);
    axis.share.resize(n);
    axis.shownFrom.assign(static_cast<std::size_t>(gameLength), shownLength);
    axis.shownTo.assign(static_cast<std::size_t>(gameLength), 0);
    const long long game = gameLength;
    const long long shown = shownLength;
    for (int v = 0; v < shownLength; ++v) {
        // In the frame's pixels times shownLength, window pixel v covers
        // [v * game, (v + 1) * game); game pixel x covers [x * shown, (x + 1) * shown).
        const long long start = v * game;
        int x = static_cast<int>(start / shown);
        const long long end = std::min((v + 1) * game, (x + 1) * shown);
        int share = std::min(static_cast<int>(((end - start) * FullShare + game / 2) / game), FullShare);
        // A sliver too thin to show leaves the window pixel to the next game pixel.
        if (share == 0) {
            ++x;
            share = FullShare;
        }
        const auto at = static_cast<std::size_t>(v);
        axis.first[at] = x;
        axis.share[at] = share;
        const int last = axis.share[at] < FullShare ? x + 1 : x;
        for (int shownPixel = x; shownPixel <= last; ++shownPixel) {
            const auto g = static_cast<std::size_t>(shownPixel);
            axis.shownFrom[g] = std::min(axis.shownFrom[g], v);
            axis.shownTo[g] = std::max(axis.shownTo[g], v + 1);
        }
    }
    return axis;
}

SharpScale::SharpScale(int frameWidth, int frameHeight, int shownWidth, int shownHeight)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      columns_(axisShares(frameWidth, shownWidth)),
      rows_(axisShares(frameHeight, shownHeight)) {
    for (std::vector<std::uint32_t>& row : across_) row.resize(static_cast<std::size_t>(shownWidth));
}

bool SharpScale::scales(int frameWidth, int frameHeight, int shownWidth, int shownHeight) const {
    return frameWidth == frameWidth_ && frameHeight == frameHeight_ &&
           static_cast<std::size_t>(shownWidth) == columns_.first.size() &&
           static_cast<std::size_t>(shownHeight) == rows_.first.size();
}

PixelBand SharpScale::shownBand(PixelBand frameBand) const {
    if (frameBand.empty()) return PixelBand{};
    const auto left = static_cast<std::size_t>(frameBand.left);
    const auto top = static_cast<std::size_t>(frameBand.top);
    const auto right = static_cast<std::size_t>(frameBand.right - 1);
    const auto bottom = static_cast<std::size_t>(frameBand.bottom - 1);
    return PixelBand{columns_.shownFrom[left], rows_.shownFrom[top], columns_.shownTo[right], rows_.shownTo[bottom]};
}

const std::uint32_t* SharpScale::rowAcross(const std::uint16_t* frame, int framePitch, int y, PixelBand shown,
                                           const std::uint32_t* pixelOf) {
    const int slot = y & 1;
    std::uint32_t* to = across_[slot].data();
    if (acrossRow_[slot] == y) return to;
    acrossRow_[slot] = y;
    const std::uint16_t* from = frame + static_cast<std::ptrdiff_t>(y) * framePitch;
    const int* first = columns_.first.data();
    const int* share = columns_.share.data();
    for (int v = shown.left; v < shown.right; ++v) {
        const std::uint32_t pixel = pixelOf[from[first[v]]];
        *to++ = share[v] == FullShare ? pixel : mixedPixel(pixel, pixelOf[from[first[v] + 1]], share[v]);
    }
    return across_[slot].data();
}

void SharpScale::scale(const std::uint16_t* frame, int framePitch, PixelBand shown, const std::uint32_t* pixelOf,
                       PictureRows& rows) {
    // The rows held are of the last call's columns.
    acrossRow_[0] = acrossRow_[1] = -1;
    const auto width = static_cast<std::size_t>(shown.width());
    for (int v = shown.top; v < shown.bottom; ++v) {
        const int y = rows_.first[static_cast<std::size_t>(v)];
        const int share = rows_.share[static_cast<std::size_t>(v)];
        const std::uint32_t* upper = rowAcross(frame, framePitch, y, shown, pixelOf);
        std::uint32_t* to = rows.row(v);
        if (share == FullShare) {
            std::memcpy(to, upper, width * sizeof(std::uint32_t));
        } else {
            const std::uint32_t* lower = rowAcross(frame, framePitch, y + 1, shown, pixelOf);
            for (std::size_t i = 0; i < width; ++i) to[i] = mixedPixel(upper[i], lower[i], share);
        }
        rows.finish(v);
    }
}
