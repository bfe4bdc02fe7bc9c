#pragma once
// The screen rectangle, laid out exactly as SDL 1.2's SDL_Rect so that it can
// be handed to SDL as it is.
#include <SDL.h>

#include <cstdint>

struct Rect {
    std::int16_t x;
    std::int16_t y;
    std::uint16_t w;
    std::uint16_t h;
};

static_assert(sizeof(Rect) == sizeof(SDL_Rect), "Rect must match SDL_Rect");

// Each value is cut to its 16-bit field; nothing is clipped.
constexpr Rect makeRect(int x, int y, int w, int h) {
    return Rect{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w),
                static_cast<std::uint16_t>(h)};
}

// The part of rect inside a width x height surface whose corner is (0, 0);
// a rectangle that misses it comes back empty (w and h 0).
constexpr Rect clippedRect(Rect rect, int width, int height) {
    const int left = rect.x > 0 ? rect.x : 0;
    const int top = rect.y > 0 ? rect.y : 0;
    const int right = rect.x + rect.w < width ? rect.x + rect.w : width;
    const int bottom = rect.y + rect.h < height ? rect.y + rect.h : height;
    if (right <= left || bottom <= top) return Rect{0, 0, 0, 0};
    return makeRect(left, top, right - left, bottom - top);
}

inline SDL_Rect* asSdlRect(Rect* rect) { return reinterpret_cast<SDL_Rect*>(rect); }
