#pragma once
// Colours of the picture generator: components kept as floats on the 0..255
// scale while painting, rounded only when a picture is written.
#include <algorithm>
#include <cstdint>

namespace art {

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

constexpr float ComponentMax = 255.0f;

constexpr Rgb rgb(int r, int g, int b) {
    return Rgb{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

inline float clampComponent(float value) { return std::clamp(value, 0.0f, ComponentMax); }

inline Rgb clamped(Rgb c) { return Rgb{clampComponent(c.r), clampComponent(c.g), clampComponent(c.b)}; }

// t = 0 gives a, t = 1 gives b.
inline Rgb mix(Rgb a, Rgb b, float t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Rgb scaled(Rgb c, float k) { return Rgb{c.r * k, c.g * k, c.b * k}; }

inline Rgb added(Rgb a, Rgb b) { return Rgb{a.r + b.r, a.g + b.g, a.b + b.b}; }

inline float brightest(Rgb c) { return std::max({c.r, c.g, c.b}); }

inline std::uint8_t roundedComponent(float value) { return static_cast<std::uint8_t>(clampComponent(value) + 0.5f); }

// The one-colour-per-component form that the pictures store.
struct Rgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

inline Rgb8 rounded(Rgb c) { return Rgb8{roundedComponent(c.r), roundedComponent(c.g), roundedComponent(c.b)}; }

inline Rgb widened(Rgb8 c) { return rgb(c.r, c.g, c.b); }

inline bool operator==(Rgb8 a, Rgb8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace art
