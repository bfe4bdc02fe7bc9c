#pragma once
// The one palette of the game: a dark arcade cabinet of blue-black steel,
// violet neon for the tracks, warm amber for plus balls and the left bin,
// cool ice blue for minus balls and the right bin, mint for the lit HUD.
#include "ArtColour.h"

namespace art::palette {

// Backgrounds, darkest first.
constexpr Rgb Void = rgb(6, 5, 16);
constexpr Rgb Night = rgb(13, 12, 32);
constexpr Rgb Dusk = rgb(24, 22, 54);

// Cabinet steel.
constexpr Rgb SteelShadow = rgb(18, 19, 32);
constexpr Rgb SteelDark = rgb(34, 36, 58);
constexpr Rgb Steel = rgb(58, 62, 92);
constexpr Rgb SteelLight = rgb(104, 110, 150);
constexpr Rgb SteelShine = rgb(170, 176, 214);

// Track neon.
constexpr Rgb NeonCore = rgb(236, 226, 255);
constexpr Rgb Neon = rgb(178, 96, 255);
constexpr Rgb NeonDeep = rgb(86, 38, 172);
constexpr Rgb Groove = rgb(16, 9, 36);

// Plus: warm.
constexpr Rgb WarmCore = rgb(255, 236, 190);
constexpr Rgb Warm = rgb(255, 150, 40);
constexpr Rgb WarmDeep = rgb(170, 50, 16);
constexpr Rgb WarmDark = rgb(70, 18, 8);

// Minus: cool.
constexpr Rgb CoolCore = rgb(210, 246, 255);
constexpr Rgb Cool = rgb(70, 190, 255);
constexpr Rgb CoolDeep = rgb(24, 82, 200);
constexpr Rgb CoolDark = rgb(8, 24, 74);

// The HUD lit up, and text.
constexpr Rgb Mint = rgb(160, 255, 196);
constexpr Rgb Ink = rgb(228, 226, 244);
constexpr Rgb InkDim = rgb(146, 144, 186);
constexpr Rgb Alarm = rgb(255, 70, 90);

}  // namespace art::palette
