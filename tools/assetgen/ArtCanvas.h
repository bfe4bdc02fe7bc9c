#pragma once
// A picture being painted: a colour and a coverage per pixel. Coverage says
// how much of the pixel is picture rather than see-through; a picture with a
// colour key turns the pixels that stay mostly uncovered into pure green when
// it is written.
#include "ArtColour.h"

#include <vector>

namespace art {

class Canvas {
public:
    // Every pixel starts as backColour; opaque says whether it starts covered.
    Canvas(int width, int height, Rgb backColour, bool opaque);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb colour(int x, int y) const { return colours_[index(x, y)]; }
    float coverage(int x, int y) const { return coverages_[index(x, y)]; }

    // Replaces the pixel and covers it fully.
    void set(int x, int y, Rgb c);
    // Paints c over the pixel with the given opacity (0..1); coverage grows.
    void blend(int x, int y, Rgb c, float opacity);
    // Adds light: the colour grows by c times amount, coverage is unchanged.
    void addLight(int x, int y, Rgb c, float amount);
    // Multiplies the colour by factor (below 1 darkens), coverage unchanged.
    void darken(int x, int y, float factor);
    // Makes the pixel see-through (it keeps its colour as the matte).
    void clear(int x, int y);
    // Sets how much of the pixel is picture (0..1), keeping its colour: cuts
    // a silhouette out of a picture painted whole.
    void setCoverage(int x, int y, float coverage);

    // Copies other into this canvas with its top-left corner at (x, y), by
    // the other's coverage.
    void paste(const Canvas& other, int x, int y);

private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<Rgb> colours_;
    std::vector<float> coverages_;
};

}  // namespace art
