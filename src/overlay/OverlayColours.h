#pragma once
// The game's palette (board/Palette.h) as the 5-6-5 values overlays draw in.
#include "board/FontSheet.h"
#include "board/Palette.h"
#include "gfx/Rgb565.h"

#include <cstdint>

constexpr std::uint16_t overlayColour(cabinet::Colour c) {
    return rgb565::packed(rgb565::narrowed<5>(c.r), rgb565::narrowed<6>(c.g), rgb565::narrowed<5>(c.b));
}

// One component moved from under towards over by level: 0 keeps under, the
// font sheets' LargestLevel gives over.
constexpr int mixedComponent(int under, int over, int level) {
    return under + (over - under) * level / fontsheet::LargestLevel;
}

// A pixel moved from under towards over, each component on its own.
constexpr std::uint16_t mixedColour(std::uint16_t under, std::uint16_t over, int level) {
    const int red = mixedComponent(rgb565::red(under), rgb565::red(over), level);
    const int green = mixedComponent(rgb565::green(under), rgb565::green(over), level);
    const int blue = mixedComponent(rgb565::blue(under), rgb565::blue(over), level);
    return rgb565::packed(red, green, blue);
}

namespace overlaycolour {

constexpr std::uint16_t Text = overlayColour(cabinet::Ink);
constexpr std::uint16_t TextDim = overlayColour(cabinet::InkDim);
constexpr std::uint16_t Lit = overlayColour(cabinet::Mint);
constexpr std::uint16_t Frame = overlayColour(cabinet::Neon);
constexpr std::uint16_t FrameDeep = overlayColour(cabinet::NeonDeep);
constexpr std::uint16_t Plus = overlayColour(cabinet::Warm);
constexpr std::uint16_t Minus = overlayColour(cabinet::Cool);
constexpr std::uint16_t Warning = overlayColour(cabinet::Alarm);
constexpr std::uint16_t Shade = overlayColour(cabinet::Void);

}  // namespace overlaycolour
