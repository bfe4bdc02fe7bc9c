#include "TintRules.h"

namespace art {

namespace {

constexpr int RedBits = 5;
constexpr int GreenBits = 6;
constexpr int BlueBits = 5;
constexpr int ComponentBits = 8;
constexpr int BrightAbove = 50;
constexpr int Top = 255;
constexpr int Wrap = 256;
// The darkest colour that is still track in the back buffer (red 8 survives
// the 5-bit red channel), used where a painted track pixel came out black.
constexpr Rgb8 DarkestTrack{8, 4, 8};

// A component cut to its bit count and widened back as SDL_GetRGB does it
// (the top bits repeated into the freed low bits).
int throughBits(int value, int bits) {
    const int loss = ComponentBits - bits;
    const int kept = value >> loss;
    return (kept << loss) + (kept >> (ComponentBits - 2 * loss));
}

int wrapped(int value) { return ((value % Wrap) + Wrap) % Wrap; }

// The smallest change of one component that keeps its shifted back-buffer
// value inside 0..255.
int steadyComponent(int value, int bits, int shift) {
    while (value > 0 && throughBits(value, bits) + shift > Top) --value;
    while (value < Top && throughBits(value, bits) + shift < 0) ++value;
    return value;
}

}  // namespace

Rgb8 through16Bit(Rgb8 c) {
    return Rgb8{static_cast<std::uint8_t>(throughBits(c.r, RedBits)),
                static_cast<std::uint8_t>(throughBits(c.g, GreenBits)),
                static_cast<std::uint8_t>(throughBits(c.b, BlueBits))};
}

bool isBrightInBackBuffer(Rgb8 c) {
    const Rgb8 held = through16Bit(c);
    return held.r > BrightAbove || held.g > BrightAbove || held.b > BrightAbove;
}

bool readsAsWall(Rgb8 c) {
    const Rgb8 held = through16Bit(c);
    return held.r == 0 && held.g == 0 && held.b == 0;
}

Rgb8 afterBrightTint(Rgb8 c, Tint tint) {
    const Rgb8 held = through16Bit(c);
    if (!isBrightInBackBuffer(c)) return held;
    const Rgb8 shifted{static_cast<std::uint8_t>(wrapped(held.r + tint.r)),
                       static_cast<std::uint8_t>(wrapped(held.g + tint.g)),
                       static_cast<std::uint8_t>(wrapped(held.b + tint.b))};
    return through16Bit(shifted);
}

Rgb8 steadyUnderTint(Rgb8 c, Tint tint) {
    if (!isBrightInBackBuffer(c)) return c;
    return Rgb8{static_cast<std::uint8_t>(steadyComponent(c.r, RedBits, tint.r)),
                static_cast<std::uint8_t>(steadyComponent(c.g, GreenBits, tint.g)),
                static_cast<std::uint8_t>(steadyComponent(c.b, BlueBits, tint.b))};
}

Rgb trackColour(Rgb c) {
    Rgb8 colour = steadyUnderTint(rounded(c), CursorTint);
    if (readsAsWall(colour)) colour = DarkestTrack;
    return widened(colour);
}

Rgb unlitHudColour(Rgb lit) {
    const Rgb8 target = rounded(lit);
    return rgb(wrapped(target.r - HudTint.r), wrapped(target.g - HudTint.g), wrapped(target.b - HudTint.b));
}

}  // namespace art
