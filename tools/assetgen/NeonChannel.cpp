#include "NeonChannel.h"

#include "ArtPalette.h"
#include "TintRules.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float PixelCentre = 0.5f;
constexpr int RimReach = 2;
constexpr float OuterRimShare = 0.35f;
constexpr float CoreRadius = 0.9f;
constexpr float NeonRadius = 2.6f;
constexpr float GlowShare = 0.32f;
constexpr float GlowFalloff = 1.8f;
constexpr float ShineShare = 0.38f;
constexpr float ShineInner = 2.8f;
constexpr float ShineOuter = 1.2f;
const Rgb White = rgb(255, 255, 255);

// Where the nearest wall lies around a track pixel, within RimReach.
struct WallNearby {
    int distance = RimReach + 1;
    int towardsX = 0;  // summed directions of the nearest walls
    int towardsY = 0;
};

WallNearby nearestWall(const TrackTest& isTrack, int x, int y) {
    WallNearby found;
    for (int dy = -RimReach; dy <= RimReach; ++dy) {
        for (int dx = -RimReach; dx <= RimReach; ++dx) {
            if ((dx == 0 && dy == 0) || isTrack(x + dx, y + dy)) continue;
            const int distance = std::max(std::abs(dx), std::abs(dy));
            if (distance < found.distance) found = WallNearby{distance, 0, 0};
            if (distance == found.distance) {
                found.towardsX += dx;
                found.towardsY += dy;
            }
        }
    }
    return found;
}

// The channel floor with its walls: a wall below or to the right faces the
// light from the top left and shows a lit edge; one above or to the left is
// in shadow.
Rgb channelFloor(const WallNearby& wall, const NeonLook& look) {
    if (wall.distance > RimReach) return look.groove;
    const bool facesLight = wall.towardsX + wall.towardsY > 0;
    const Rgb rim = facesLight ? look.rimLit : look.rimShaded;
    return wall.distance == 1 ? rim : mix(look.groove, rim, OuterRimShare);
}

Rgb tubeBody(float distance, const NeonLook& look) {
    if (distance < CoreRadius) return look.core;
    if (distance < NeonRadius) return mix(look.core, look.neon, (distance - CoreRadius) / (NeonRadius - CoreRadius));
    return mix(look.neon, look.deep, std::min((distance - NeonRadius) / (look.tubeRadius - NeonRadius), 1.0f));
}

// How much the tube's glass at this point turns to the light: the unit
// direction away from the middle line, against the light's direction.
float glassFacingLight(const Sdf& path, float px, float py) {
    const float gx = path(px + 1.0f, py) - path(px - 1.0f, py);
    const float gy = path(px, py + 1.0f) - path(px, py - 1.0f);
    const float length = std::sqrt(gx * gx + gy * gy);
    if (length <= 0.0f) return 0.0f;
    return std::max(0.0f, -(gx + gy) / (length * std::sqrt(2.0f)));
}

Rgb channelPixel(const TrackTest& isTrack, const Sdf& path, const NeonLook& look, int x, int y) {
    const float px = x + PixelCentre;
    const float py = y + PixelCentre;
    const float distance = std::fabs(path(px, py));
    Rgb colour = channelFloor(nearestWall(isTrack, x, y), look);
    const float bodyCoverage = std::clamp(look.tubeRadius + PixelCentre - distance, 0.0f, 1.0f);
    colour = mix(colour, tubeBody(distance, look), bodyCoverage);
    if (distance > look.tubeRadius) {
        colour = added(colour, scaled(look.neon, GlowShare * std::exp(-(distance - look.tubeRadius) / GlowFalloff)));
    }
    const float shineFrom = look.tubeRadius - ShineInner;
    const float shineTo = look.tubeRadius - ShineOuter;
    if (distance >= shineFrom && distance <= shineTo) {
        colour = mix(colour, White, ShineShare * glassFacingLight(path, px, py));
    }
    return clamped(colour);
}

}  // namespace

NeonLook trackNeon() {
    // A tube thinner than its channel, so the channel's walls show beside it.
    constexpr float TrackTubeRadius = 5.2f;
    return NeonLook{palette::Groove, rgb(70, 50, 132),  rgb(30, 20, 62), palette::NeonCore,
                    palette::Neon,   palette::NeonDeep, TrackTubeRadius};
}

void paintNeonChannel(Canvas& canvas, Bounds area, const TrackTest& isTrack, const Sdf& path, const NeonLook& look) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!isTrack(x, y)) continue;
            canvas.set(x, y, trackColour(channelPixel(isTrack, path, look, x, y)));
        }
    }
}

}  // namespace art
