#pragma once
// The one palette of the game: a dark arcade cabinet of blue-black steel,
// violet neon for the tracks, warm amber for plus balls and the left bin,
// cool ice blue for minus balls and the right bin, mint for the lit HUD. The
// asset generator paints the pictures in it and the overlays draw in it.
namespace cabinet {

struct Colour {
    int r;
    int g;
    int b;
};

// Backgrounds, darkest first.
constexpr Colour Void{6, 5, 16};
constexpr Colour Night{13, 12, 32};
constexpr Colour Dusk{24, 22, 54};

// Cabinet steel.
constexpr Colour SteelShadow{18, 19, 32};
constexpr Colour SteelDark{34, 36, 58};
constexpr Colour Steel{58, 62, 92};
constexpr Colour SteelLight{104, 110, 150};
constexpr Colour SteelShine{170, 176, 214};

// Track neon.
constexpr Colour NeonCore{236, 226, 255};
constexpr Colour Neon{178, 96, 255};
constexpr Colour NeonDeep{86, 38, 172};
constexpr Colour Groove{16, 9, 36};

// Plus: warm.
constexpr Colour WarmCore{255, 236, 190};
constexpr Colour Warm{255, 150, 40};
constexpr Colour WarmDeep{170, 50, 16};
constexpr Colour WarmDark{70, 18, 8};

// Minus: cool.
constexpr Colour CoolCore{210, 246, 255};
constexpr Colour Cool{70, 190, 255};
constexpr Colour CoolDeep{24, 82, 200};
constexpr Colour CoolDark{8, 24, 74};

// The HUD lit up, and text.
constexpr Colour Mint{160, 255, 196};
constexpr Colour Ink{228, 226, 244};
constexpr Colour InkDim{146, 144, 186};
constexpr Colour Alarm{255, 70, 90};

}  // namespace cabinet
