/*
 * Gives the painter the cabinet's colours as float Rgb constants, converted at compile time. The
 * numbers stay in board/Palette.h alone, so a colour changed there reaches the painted pictures
 * once the generator is rebuilt and run again, with no second table to keep in step.
 */
#pragma once
// The game's palette (board/Palette.h) as the painter's colours.
#include "ArtColour.h"

#include "board/Palette.h"

namespace art::palette {

// Takes the components over unscaled, as the painter's floats keep the 0..255 scale. It must stay
// constexpr, since the constants below are initialised from it.
constexpr Rgb fromCabinet(cabinet::Colour c) { return rgb(c.r, c.g, c.b); }

// Backgrounds, darkest first.
constexpr Rgb Void = fromCabinet(cabinet::Void);
constexpr Rgb Night = fromCabinet(cabinet::Night);
constexpr Rgb Dusk = fromCabinet(cabinet::Dusk);

// Cabinet steel.
constexpr Rgb SteelShadow = fromCabinet(cabinet::SteelShadow);
constexpr Rgb SteelDark = fromCabinet(cabinet::SteelDark);
constexpr Rgb Steel = fromCabinet(cabinet::Steel);
constexpr Rgb SteelLight = fromCabinet(cabinet::SteelLight);
constexpr Rgb SteelShine = fromCabinet(cabinet::SteelShine);

// Track neon.
constexpr Rgb NeonCore = fromCabinet(cabinet::NeonCore);
constexpr Rgb Neon = fromCabinet(cabinet::Neon);
constexpr Rgb NeonDeep = fromCabinet(cabinet::NeonDeep);
constexpr Rgb Groove = fromCabinet(cabinet::Groove);

// Plus: warm.
constexpr Rgb WarmCore = fromCabinet(cabinet::WarmCore);
constexpr Rgb Warm = fromCabinet(cabinet::Warm);
constexpr Rgb WarmDeep = fromCabinet(cabinet::WarmDeep);
constexpr Rgb WarmDark = fromCabinet(cabinet::WarmDark);

// Minus: cool.
constexpr Rgb CoolCore = fromCabinet(cabinet::CoolCore);
constexpr Rgb Cool = fromCabinet(cabinet::Cool);
constexpr Rgb CoolDeep = fromCabinet(cabinet::CoolDeep);
constexpr Rgb CoolDark = fromCabinet(cabinet::CoolDark);

// The HUD lit up, and text.
constexpr Rgb Mint = fromCabinet(cabinet::Mint);
constexpr Rgb Ink = fromCabinet(cabinet::Ink);
constexpr Rgb InkDim = fromCabinet(cabinet::InkDim);
constexpr Rgb Alarm = fromCabinet(cabinet::Alarm);

}  // namespace art::palette
