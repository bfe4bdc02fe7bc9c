#include "CabinetArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtRandom.h"
#include "ArtText.h"
#include "NeonChannel.h"
#include "SteelArt.h"
#include "TintRules.h"

#include "board/Geometry.h"
#include "board/Layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

const Rgb Wall = rgb(0, 0, 0);
const Bounds WholeScreen{0, 0, ScreenWidth, ScreenHeight};

// Bins: a lit chute under column 0 (left, plus) and column 5 (right, minus),
// centred on the falling balls.
constexpr float BinHalfWidth = 23.5f;
constexpr float BinTop = 420.0f;  // above the grid's bottom edge: hidden by the grid
constexpr float BinBottom = 496.0f;
constexpr float BinCorner = 12.0f;
constexpr float LeftBinCentre = FirstColumnX + BallSize * 0.5f;
constexpr float RightBinCentre = columnBallX(ReleaseColumns - 1) + BallSize * 0.5f;
constexpr float BinGlowY = 488.0f;
constexpr float BinSignY = 474.0f;
constexpr float BinLampRadius = 8.0f;
constexpr int BinLightReach = 12;

// The drain between the bins, where balls leave play without points.
constexpr float DrainLeft = 79.0f;
constexpr float DrainRight = 319.0f;
constexpr float DrainBottom = 494.0f;
constexpr float DrainCorner = 4.0f;
constexpr int GrateFirstRow = 476;
constexpr int GrateSlotHeight = 3;
constexpr int GrateSlotStep = 5;

// The bonus sockets reach a little beyond the 55 x 55 slots.
constexpr float SocketMargin = 2.0f;
constexpr float SocketCorner = 3.0f;

constexpr int ProgressTickStep = 24;

// ---- the openings of the frame ---------------------------------------------

Sdf box(float left, float top, float right, float bottom) { return roundedBox(left, top, right, bottom, 0.0f); }

Sdf boundsBox(const Bounds& b) {
    return box(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.x + b.w),
               static_cast<float>(b.y + b.h));
}

Sdf chuteOpening(int k) {
    const float left = static_cast<float>(columnBallX(k));
    return box(left, -BallSize, left + BallSize, static_cast<float>(GridOriginY));
}

Sdf binOpening(float centre) {
    return roundedBox(centre - BinHalfWidth, BinTop, centre + BinHalfWidth, BinBottom, BinCorner);
}

Sdf socketOpening(int slot) {
    const float left = static_cast<float>(BonusSlotLeft[slot]) - SocketMargin;
    const float top = static_cast<float>(BonusSlotTop) - SocketMargin;
    const float size = BonusSlotSize + 2.0f * SocketMargin;
    return roundedBox(left, top, left + size, top + size, SocketCorner);
}

Sdf hudOpenings() {
    Sdf hud = unite(boundsBox(LeftScoreColumnBox), boundsBox(RightScoreColumnBox));
    for (const Bounds& mark : {LeftFootMarkBox, RightFootMarkBox, LeftTopMarkBox, RightTopMarkBox})
        hud = unite(hud, boundsBox(mark));
    return hud;
}

// Everything the steel frame leaves open: the grid, the chutes, the HUD, the
// bins, the drain and the bonus sockets.
Sdf frameOpenings() {
    Sdf open = box(GridOriginX, GridOriginY, GridRight + 1.0f, GridBottom + 1.0f);
    for (int k = 0; k < ReleaseColumns; ++k) open = unite(open, chuteOpening(k));
    open = unite(open, hudOpenings());
    open = unite(open, binOpening(LeftBinCentre));
    open = unite(open, binOpening(RightBinCentre));
    open = unite(open, roundedBox(DrainLeft, BinTop, DrainRight, DrainBottom, DrainCorner));
    for (int slot = 0; slot < BonusSlots; ++slot) open = unite(open, socketOpening(slot));
    return open;
}

Mask frameMask() { return rasterize(subtract(box(0, 0, ScreenWidth, ScreenHeight), frameOpenings()), WholeScreen); }

// ---- rules the balls need ---------------------------------------------------

// Below the grid everything is track: balls fall on to the bins and the drain.
void keepFallZoneTrack(Canvas& canvas) {
    for (int y = GridBottom + 1; y <= FallZoneBottom; ++y) {
        for (int x = GridOriginX; x <= GridRight; ++x) {
            if (canvas.coverage(x, y) >= 0.5f) canvas.set(x, y, trackColour(canvas.colour(x, y)));
        }
    }
}

// The walls right beside the chutes and along the grid's right edge: pure
// black, where the balls' side probes look. (Left of the grid the score
// column's inner edge is that wall.)
void paintFrameWalls(Canvas& frame) {
    for (int k = 0; k < ReleaseColumns; ++k) {
        for (int y = 0; y < GridOriginY; ++y) {
            frame.set(columnBallX(k) - 1, y, Wall);
            frame.set(columnBallX(k) + BallSize, y, Wall);
        }
    }
    for (int y = GridOriginY; y <= GridBottom; ++y) frame.set(GridRight + 1, y, Wall);
}

// ---- the HUD: painted so that the game's HUD tint lights it up in mint ------

// Lit colours across a score column, from its outer edge to the grid side.
// The grid side is black (the wall left of the grid), which the tint turns
// into the mint of the column's edge.
const Rgb ScoreColumnLit[] = {rgb(168, 240, 140), rgb(208, 250, 185), rgb(240, 255, 225),
                              rgb(240, 255, 225), rgb(208, 250, 185), rgb(156, 235, 110)};

// Lit colours down an end mark, six rows.
const Rgb EndMarkLit[] = {rgb(180, 242, 150), rgb(225, 252, 205), rgb(250, 255, 240),
                          rgb(250, 255, 240), rgb(225, 252, 205), rgb(170, 240, 140)};

void paintScoreColumn(Canvas& back, const Bounds& column, bool gridOnRight) {
    for (int y = column.y; y < column.y + column.h; ++y) {
        for (int i = 0; i < column.w; ++i) {
            const int x = gridOnRight ? column.x + i : column.x + column.w - 1 - i;
            back.set(x, y, unlitHudColour(ScoreColumnLit[i]));
        }
    }
}

void paintEndMark(Canvas& back, const Bounds& mark) {
    for (int row = 0; row < mark.h; ++row) {
        for (int x = mark.x; x < mark.x + mark.w; ++x) back.set(x, mark.y + row, unlitHudColour(EndMarkLit[row]));
    }
}

// The progress bar is a glass tube: mint with a white core and a reflection
// near its top once lit, a dim violet tube before.
Rgb progressLit(int row, int column) {
    const float u = (row + 0.5f) / ProgressBarBox.h;
    const float centred = 2.0f * u - 1.0f;
    const float brightness = std::pow(1.0f - centred * centred, 0.8f);
    Rgb lit = mix(rgb(158, 236, 124), rgb(236, 255, 232), brightness);
    constexpr int ReflectionRow = 5;
    if (row == ReflectionRow || row == ReflectionRow + 1) lit = mix(lit, rgb(255, 255, 255), 0.7f);
    const bool tick = column > 0 && column % ProgressTickStep == 0;
    constexpr int TickReach = 5;
    if (tick && (row < TickReach || row >= ProgressBarBox.h - TickReach)) lit = mix(lit, rgb(160, 236, 150), 0.6f);
    return lit;
}

void paintProgressBar(Canvas& back) {
    for (int row = 0; row < ProgressBarBox.h; ++row) {
        for (int column = 0; column < ProgressBarBox.w; ++column) {
            back.set(ProgressBarBox.x + column, ProgressBarBox.y + row, unlitHudColour(progressLit(row, column)));
        }
    }
}

void paintHud(Canvas& back) {
    paintScoreColumn(back, LeftScoreColumnBox, true);
    paintScoreColumn(back, RightScoreColumnBox, false);
    for (const Bounds& mark : {LeftTopMarkBox, RightTopMarkBox, LeftFootMarkBox, RightFootMarkBox})
        paintEndMark(back, mark);
    paintProgressBar(back);
}

// ---- the lit parts of the background ----------------------------------------

void paintChutes(Canvas& back) {
    for (int k = 0; k < ReleaseColumns; ++k) {
        const int left = columnBallX(k);
        const TrackTest isChute = [left](int x, int) { return x >= left && x < left + BallSize; };
        const float middle = left + BallSize * 0.5f;
        const Sdf path = segment(Point{middle, -BallSize}, Point{middle, GridOriginY + BallSize}, 0.0f);
        paintNeonChannel(back, Bounds{left, 0, BallSize, GridOriginY}, isChute, path, trackNeon());
    }
}

struct BinLight {
    Rgb core;
    Rgb light;
    Rgb deep;
    Rgb dark;
    const char* sign;
};

// A chute lit from below: the ball drops into the light.
void paintBin(Canvas& back, float centre, const BinLight& light) {
    const Mask opening = rasterize(binOpening(centre), WholeScreen);
    const Point source{centre, BinGlowY};
    fill(back, opening, verticalGradient(GridBottom, light.dark, BinBottom, light.deep));
    const Mask lamp = rasterize(circle(source, BinLampRadius), WholeScreen);
    glow(back, lamp, light.light, BinLightReach, 1.6f);
    glow(back, lamp, light.core, BinLightReach / 3, 0.9f);
    // Rings of the chute, fading into the light.
    constexpr int FirstRing = 448;
    constexpr int RingStep = 6;
    constexpr int LastRing = 470;
    for (int y = FirstRing; y <= LastRing; y += RingStep) {
        const Mask ringLine =
            rasterize(box(centre - BinHalfWidth, static_cast<float>(y), centre + BinHalfWidth, y + 1.0f), WholeScreen);
        fill(back, ringLine, solid(light.dark),
             0.5f * (1.0f - static_cast<float>(y - FirstRing) / (LastRing - FirstRing + RingStep)));
    }
    const Mask sign = centredTextMask(TextStyle{Face::SansBold, 26}, light.sign, static_cast<int>(centre),
                                      static_cast<int>(BinSignY) - 16);
    glow(back, sign, light.light, 2, 1.2f);
    fill(back, sign, solid(light.core));
    // The walls of the chute shade its sides.
    const Mask inner = rasterize(grown(binOpening(centre), -3.0f), WholeScreen);
    const Mask walls = cutOut(opening, blurred(inner, 2));
    fill(back, walls, solid(rgb(0, 0, 0)), 0.55f);
}

void paintDrain(Canvas& back) {
    const Mask drain = rasterize(roundedBox(DrainLeft, BinTop, DrainRight, DrainBottom, DrainCorner), WholeScreen);
    fill(back, drain, verticalGradient(GridBottom, palette::Night, DrainBottom, palette::Dusk));
    // A grate below the tube: the drain's slots.
    for (int y = GrateFirstRow; y + GrateSlotHeight <= static_cast<int>(DrainBottom) - 2; y += GrateSlotStep) {
        const Mask slot = rasterize(roundedBox(DrainLeft + 6.0f, static_cast<float>(y), DrainRight - 6.0f,
                                               static_cast<float>(y + GrateSlotHeight), 1.5f),
                                    WholeScreen);
        fill(back, slot, solid(palette::Void));
        fill(back, shifted(slot, 0, 1), solid(palette::SteelLight), 0.25f);
    }
}

void paintSockets(Canvas& back) {
    for (int slot = 0; slot < BonusSlots; ++slot) {
        const Mask socket = rasterize(socketOpening(slot), WholeScreen);
        const float top = static_cast<float>(BonusSlotTop);
        fill(back, socket, verticalGradient(top, palette::Void, top + BonusSlotSize, palette::Night));
        bevel(back, socket, 3, -0.8f);
        const int centre = BonusSlotLeft[slot] + BonusSlotSize / 2;
        const TextStyle label{Face::SansBold, 12};
        const Mask key = centredTextMask(label, "F" + std::to_string(slot + 1), centre,
                                         BonusSlotTop + (BonusSlotSize - textHeight(label)) / 2);
        fill(back, key, solid(palette::SteelDark));
    }
}

// The frame stands above the bins, the drain and the sockets; the light from
// the top left throws its shadow down and to the right onto them. The chutes
// above the grid keep their own lit rims instead.
void paintFrameShadow(Canvas& back) {
    const Mask belowGrid = rasterize(box(0.0f, GridBottom + 1.0f, ScreenWidth, ScreenHeight), WholeScreen);
    const Mask frame = frameMask();
    paintInside(back, belowGrid, [&](Canvas& shaded) { dropShadow(shaded, frame, 2, 2, 1, 0.7f); });
}

// ---- the grid under the tiles -------------------------------------------------

const Rgb GridSeam = rgb(46, 52, 100);
const Rgb HoleFloor = rgb(5, 7, 22);
const Rgb HoleWall = rgb(24, 28, 66);
const Rgb HoleRing = rgb(44, 52, 120);
constexpr float HoleCorner = 4.0f;

// An empty cell: a dark blue pit sunk between lighter seams, with faint rings
// drawing the eye down into it.
void paintGridHole(Canvas& grid, int left, int top) {
    const Bounds cell{left, top, CellSize, CellSize};
    const Point centre{left + CellSize * 0.5f, top + CellSize * 0.5f};
    const Sdf hole = roundedBox(left + 1.0f, top + 1.0f, left + CellSize - 1.0f, top + CellSize - 1.0f, HoleCorner);
    const Mask pit = rasterize(hole, cell);
    fill(grid, pit, radialGradient(centre, CellSize * 0.55f, HoleFloor, HoleWall));
    constexpr float RingRadii[] = {8.0f, 15.0f, 22.0f};
    constexpr float RingOpacity[] = {0.45f, 0.3f, 0.18f};
    for (int i = 0; i < 3; ++i)
        fill(grid, rasterize(ring(centre, RingRadii[i], 0.5f), cell), solid(HoleRing), RingOpacity[i]);
    bevel(grid, pit, 3, -0.6f);
}

// ---- details of the steel frame ------------------------------------------------------

constexpr int ScrewInset = 8;
constexpr int VentSlots = 4;
constexpr float VentWidth = 18.0f;
constexpr float VentHeight = 3.0f;
constexpr float VentStep = 7.0f;
constexpr float VentTop = 32.0f;
constexpr float RailMiddleLeft = 7.0f;
constexpr float RailMiddleRight = ScreenWidth - 7.0f;
constexpr int RailScrewRows[] = {150, 264, 378};

// Louvres cut into a pillar: slots sunk into the steel.
void paintVent(Canvas& frame, float middle) {
    for (int i = 0; i < VentSlots; ++i) {
        const float top = VentTop + i * VentStep;
        const Sdf slot = roundedBox(middle - VentWidth * 0.5f, top, middle + VentWidth * 0.5f, top + VentHeight, 1.5f);
        const Mask cut = rasterize(slot, WholeScreen);
        fill(frame, cut, solid(palette::SteelShadow));
        bevel(frame, cut, 2, -0.8f);
    }
}

// The pillars between the chutes carry screws and louvres; the side rails
// are screwed to the cabinet along their length.
void paintFrameDetails(Canvas& frame) {
    for (int k = 0; k + 1 < ReleaseColumns; ++k) {
        const float middle = (columnBallX(k) + BallSize + columnBallX(k + 1)) * 0.5f;
        paintScrew(frame, Point{middle, static_cast<float>(ScrewInset)});
        paintScrew(frame, Point{middle, static_cast<float>(GridOriginY - ScrewInset)});
        paintVent(frame, middle);
    }
    const float leftPillar = (LeftScoreColumnBox.x + LeftScoreColumnBox.w + columnBallX(0)) * 0.5f;
    const float rightPillar = (columnBallX(ReleaseColumns - 1) + BallSize + RightScoreColumnBox.x) * 0.5f;
    for (const float middle : {leftPillar, rightPillar}) {
        paintScrew(frame, Point{middle, static_cast<float>(ScrewInset)});
        paintVent(frame, middle);
    }
    for (const int row : RailScrewRows) {
        paintScrew(frame, Point{RailMiddleLeft, static_cast<float>(row)});
        paintScrew(frame, Point{RailMiddleRight, static_cast<float>(row)});
    }
}

}  // namespace

Canvas paintBack() {
    // Under the frame the background is black, so that it alone already
    // walls the balls in where the frame does.
    Canvas back(ScreenWidth, ScreenHeight, Wall, true);
    fillRect(back, Bounds{GridOriginX, GridOriginY, GridRight - GridOriginX + 1, GridBottom - GridOriginY + 1},
             solid(palette::Night));
    paintChutes(back);
    paintDrain(back);
    paintBin(back, LeftBinCentre,
             BinLight{palette::WarmCore, palette::Warm, palette::WarmDeep, palette::WarmDark, "+"});
    paintBin(back, RightBinCentre,
             BinLight{palette::CoolCore, palette::Cool, palette::CoolDeep, palette::CoolDark, "\xE2\x88\x92"});
    paintSockets(back);
    paintFrameShadow(back);
    paintHud(back);
    keepFallZoneTrack(back);
    return back;
}

Canvas paintBackdrop() {
    Canvas frame(ScreenWidth, ScreenHeight, palette::SteelShadow, false);
    const Mask steel = frameMask();
    paintSteel(frame, steel, 0x57EE1u);
    paintFrameDetails(frame);
    paintFrameWalls(frame);
    keepFallZoneTrack(frame);
    return frame;
}

Canvas paintGrid() {
    Canvas grid(GridPictureSize, GridPictureSize, GridSeam, true);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) paintGridHole(grid, column * CellSize, row * CellSize);
    }
    // Empty cells take balls out of play, so the whole grid is track.
    for (int y = 0; y < GridPictureSize; ++y) {
        for (int x = 0; x < GridPictureSize; ++x) grid.set(x, y, trackColour(grid.colour(x, y)));
    }
    return grid;
}

Canvas paintGridOverlay() {
    // Drawn over the tiles, whose every pixel is either track or wall: any
    // black here could close a track, so the overlay stays see-through.
    return Canvas(GridPictureSize, GridPictureSize, Wall, false);
}

}  // namespace art
