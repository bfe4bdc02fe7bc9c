#pragma once
// The track of each of the seven path tile kinds, in a tile's own pixels.
// Balls read black as wall and everything else as track, so the tile
// pictures are drawn from this table and the tests check them against it.
#include "board/Geometry.h"

#include <array>

constexpr int PathKindCount = 7;

// The shaft is exactly a ball wide and sits where released balls fall
// (x = 43 + 59k is local column 23); the corridor is exactly a ball high.
constexpr int ShaftLeft = columnBallX(0) - GridOriginX;  // 23
constexpr int ShaftRight = ShaftLeft + BallSize - 1;     // 39
constexpr int CorridorTop = 21;
constexpr int CorridorBottom = CorridorTop + BallSize - 1;  // 37
constexpr int TileLast = CellSize - 1;

// An inclusive rectangle of track pixels.
struct TrackRect {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr bool insideTrackRect(const TrackRect& rect, int x, int y) {
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

constexpr TrackRect FullShaft{ShaftLeft, 0, ShaftRight, TileLast};
constexpr TrackRect FullCorridor{0, CorridorTop, TileLast, CorridorBottom};
constexpr TrackRect UpperShaft{ShaftLeft, 0, ShaftRight, CorridorBottom};
constexpr TrackRect LowerShaft{ShaftLeft, CorridorTop, ShaftRight, TileLast};
constexpr TrackRect RightCorridor{ShaftLeft, CorridorTop, TileLast, CorridorBottom};
constexpr TrackRect LeftCorridor{0, CorridorTop, ShaftRight, CorridorBottom};

// One kind's track: one or two rectangles.
struct KindTrack {
    int count;
    std::array<TrackRect, 2> rects;
};

constexpr std::array<KindTrack, PathKindCount> KindTracks{{
    {1, {FullShaft, {}}},              // 0: top to bottom
    {2, {FullShaft, FullCorridor}},    // 1: funnel, the sides drop into the shaft
    {1, {FullCorridor, {}}},           // 2: left and right, closed top
    {2, {UpperShaft, RightCorridor}},  // 3: top to right
    {2, {UpperShaft, LeftCorridor}},   // 4: top to left
    {2, {LeftCorridor, LowerShaft}},   // 5: left to bottom, closed top
    {2, {RightCorridor, LowerShaft}},  // 6: right to bottom, closed top
}};

// Whether the pixel (x, y) of a tile of path kind 0..6 is track.
constexpr bool isKindTrack(int kind, int x, int y) {
    if (kind < 0 || kind >= PathKindCount) return false;
    const KindTrack& track = KindTracks[static_cast<std::size_t>(kind)];
    for (int i = 0; i < track.count; ++i) {
        if (insideTrackRect(track.rects[static_cast<std::size_t>(i)], x, y)) return true;
    }
    return false;
}
