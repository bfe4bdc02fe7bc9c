/*
 * Paints the full-screen pictures of the awards: an index page listing the stories, and the single
 * pages of each story. A story page is looked up in a table that pairs caption lines with a scene
 * function; the scene is drawn on its own smaller canvas, then set into a framed window on the
 * page between header and caption. Scene functions work in scene coordinates and know nothing of
 * the page around them. Titles, scripts, index entries and page counts are all indexed by the same
 * story number, so their order must agree.
 */
#include "StoryArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtText.h"
#include "BallArt.h"
#include "BonusArt.h"
#include "CabinetArt.h"
#include "IconArt.h"
#include "SceneArt.h"
#include "TileArt.h"
#include "Widgets.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {

// ---- page layout ---------------------------------------------------------------------

constexpr Bounds IllustrationFrame{14, 46, 370, 372};
constexpr int FrameInset = 5;
constexpr int SceneWidth = IllustrationFrame.w - 2 * FrameInset;   // 360
constexpr int SceneHeight = IllustrationFrame.h - 2 * FrameInset;  // 362
constexpr float SceneMiddleX = SceneWidth * 0.5f;
constexpr float SceneMiddleY = SceneHeight * 0.5f;
constexpr int CaptionTop = 432;
constexpr int CaptionLineStep = 21;
constexpr int FooterTop = 532;
// The bounds given to the scene masks. Tracks and tubes may start or end outside it, which makes
// them seem to run on past the picture.
const Bounds SceneWhole{0, 0, SceneWidth, SceneHeight};

// Used by both the index entries and the page headers, in the same order as the scripts and
// Entries.
const char* const StoryTitles[StoryCount] = {"THE BALLS", "THE TILES", "THE BINS", "THE BIG SCORE"};

// ---- small drawing helpers for the scenes ------------------------------------------

Canvas emptyScene() {
    // The background's bright spot lies a little above the middle, at y 144.8 of 362, and fades
    // outwards over 270 pixels.
    Canvas scene(SceneWidth, SceneHeight, palette::Void, true);
    fillRect(
        scene, SceneWhole,
        radialGradient(Point{SceneMiddleX, SceneMiddleY * 0.8f}, SceneWidth * 0.75f, palette::Dusk, palette::Void));
    return scene;
}

// Copies a picture scaled up by a whole factor, pixel for pixel.
void pasteScaled(Canvas& target, const Canvas& picture, int x, int y, int scale) {
    for (int py = 0; py < picture.height() * scale; ++py) {
        for (int px = 0; px < picture.width() * scale; ++px) {
            // Integer division repeats each source pixel: at scale 3, target columns 0 to 2 all
            // read source column 0. Passing on the source's coverage lets the scene show through
            // where the picture is transparent.
            target.blend(x + px, y + py, picture.colour(px / scale, py / scale),
                         picture.coverage(px / scale, py / scale));
        }
    }
}

// Any kind from PathKindCount upwards gives the dead tile, so callers pass PathKindCount itself to
// ask for one. Negative kinds must be filtered out first, as sceneSliding does for its empty slot.
void paintTileAt(Canvas& scene, int kind, int x, int y, int scale) {
    pasteScaled(scene, kind < PathKindCount ? paintPathTile(kind) : paintDeadTile(), x, y, scale);
}

// A ball that has already moved on: a faint copy of it.
void paintGhostBall(Canvas& scene, Point centre, float radius, bool minus, int value, float opacity) {
    // The ball goes to the canvas handed to the lambda, not to the scene, so that the opacity
    // applies to the finished ball as a whole.
    paintFaded(scene, opacity, [&](Canvas& ghost) { paintLargeBall(ghost, centre, radius, minus, value); });
}

// A ball falling: its trail above it, fading.
void paintFallingBall(Canvas& scene, Point centre, float radius, bool minus, int value) {
    constexpr float TrailOpacity[] = {0.1f, 0.2f, 0.35f};
    // The copies run from the farthest and faintest to the nearest: for a radius of 20 they sit
    // 78, 52 and 26 pixels above the ball. The solid ball comes last and covers the overlap.
    for (int i = 0; i < 3; ++i) {
        const float back = radius * 1.3f * static_cast<float>(3 - i);
        paintGhostBall(scene, Point{centre.x, centre.y - back}, radius, minus, value, TrailOpacity[i]);
    }
    paintLargeBall(scene, centre, radius, minus, value);
}

// The two points must differ, because the direction is found by dividing by their distance. The
// tip lies exactly on the end point.
void paintArrow(Canvas& scene, Point from, Point to, Rgb colour) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / length;
    const float uy = dy / length;
    constexpr float Head = 12.0f;
    // The shaft stops at the base of the head, 12 pixels short of the tip, so its blunt end
    // doesn't show past the point. The other two corners lie 7.2 pixels to either side of the
    // base, along the perpendicular (-uy, ux); for an arrow pointing right they are straight above
    // and below it.
    const Point base{to.x - ux * Head, to.y - uy * Head};
    const Sdf arrow =
        unite(segment(from, base, 2.5f), polygon({to,
                                                  {base.x - uy * Head * 0.6f, base.y + ux * Head * 0.6f},
                                                  {base.x + uy * Head * 0.6f, base.y - ux * Head * 0.6f}}));
    const Mask shape = rasterize(arrow, SceneWhole);
    glow(scene, shape, colour, 3, 0.7f);
    fill(scene, shape, solid(mix(colour, rgb(255, 255, 255), 0.3f)));
}

// The point is the middle of the text both ways: half the text height is taken off because the
// mask is placed by its top edge.
void paintBigText(Canvas& scene, const std::string& text, Point centre, int size, Rgb colour) {
    const TextStyle style{Face::SansBold, size};
    const Mask glyphs =
        centredTextMask(style, text, static_cast<int>(centre.x), static_cast<int>(centre.y) - textHeight(style) / 2);
    dropShadow(scene, glyphs, 2, 3, 2, 0.7f);
    paintNeon(scene, glyphs, colour);
}

// Unlike in paintBigText, the point's y is the top of the text, not its middle; only x is centred.
void paintSmallText(Canvas& scene, const std::string& text, Point centre, Rgb colour) {
    const TextStyle style{Face::CondensedBold, 12};
    paintLabel(scene, centredTextMask(style, text, static_cast<int>(centre.x), static_cast<int>(centre.y)), colour);
}

// A bare centre line with no thickness of its own: paintNeonTube is given the tube's size
// separately.
Sdf verticalLine(float x, float top, float bottom) { return segment(Point{x, top}, Point{x, bottom}, 0.0f); }

// The drain's grate, seen up close.
void paintGrate(Canvas& scene, Bounds area) {
    const Mask plate = rasterize(roundedBox(area.x, area.y, area.x + area.w, area.y + area.h, 8.0f), SceneWhole);
    fill(scene, plate, verticalGradient(area.y, palette::SteelDark, area.y + area.h, palette::SteelShadow));
    bevel(scene, plate, 3, 0.6f);
    constexpr int SlotStep = 14;
    // The loop stops before a slot would reach the last 6 pixels of the plate. For the drain
    // scene's area, 100 high from y 210, this gives six slots, at 220 to 290.
    for (int y = area.y + 10; y + 6 < area.y + area.h - 6; y += SlotStep) {
        const Mask slot = rasterize(roundedBox(area.x + 14.0f, y, area.x + area.w - 14.0f, y + 6.0f, 3.0f), SceneWhole);
        fill(scene, slot, solid(palette::Void));
        // A negative depth turns the bevel round, so the slots look sunk where the plate looks
        // raised.
        bevel(scene, slot, 2, -0.6f);
    }
}

// The point is the centre of the note's head; the stem rises 20 pixels from its right side and the
// flag slopes down from the stem's top.
void paintMusicNote(Canvas& scene, Point at, Rgb colour) {
    const Sdf note =
        unite(unite(circle(at, 5.0f), segment(Point{at.x + 4.2f, at.y}, Point{at.x + 4.2f, at.y - 20.0f}, 1.3f)),
              segment(Point{at.x + 4.2f, at.y - 20.0f}, Point{at.x + 11.0f, at.y - 15.0f}, 1.3f));
    paintNeon(scene, rasterize(note, SceneWhole), colour);
}

// ---- story 1: the balls ------------------------------------------------------------------

void sceneBallsWaiting(Canvas& scene) {
    constexpr float ChuteX[] = {90.0f, 180.0f, 270.0f};
    constexpr bool Minus[3][4] = {{false, true, true, false}, {true, false, true, true}, {false, false, true, false}};
    for (int chute = 0; chute < 3; ++chute) {
        paintNeonTube(scene, verticalLine(ChuteX[chute], -20.0f, SceneHeight + 20.0f), 15.0f, SceneWhole);
        for (int i = 0; i < 4; ++i) {
            // The balls stack upwards from y 320. A step of 29 with a radius of 14 leaves one
            // pixel between neighbours. The values cycle through 1 to 4 and start one higher in
            // each chute, so the third chute reads 3, 4, 1, 2 from the bottom.
            paintLargeBall(scene, Point{ChuteX[chute], 320.0f - i * 29.0f}, 14.0f, Minus[chute][i],
                           1 + (chute + i) % 4);
        }
    }
}

void paintBallRow(Canvas& scene, bool minus) {
    for (int value = 1; value <= BallValueCount; ++value) {
        // Each ball stands in the middle of a 90 pixel column: values 1 to 4 land at x 45, 135,
        // 225 and 315, which fills the 360 pixel scene evenly.
        const Point centre{45.0f + (value - 1) * 90.0f, 160.0f};
        paintLargeBall(scene, centre, 32.0f, minus, value);
        paintSmallText(scene, value == 1 ? "1 POINT" : std::to_string(value) + " POINTS", Point{centre.x, 214.0f},
                       palette::Ink);
    }
}

void scenePlusBalls(Canvas& scene) { paintBallRow(scene, false); }

void sceneMinusBalls(Canvas& scene) { paintBallRow(scene, true); }

void sceneFalling(Canvas& scene) {
    paintNeonTube(scene, verticalLine(SceneMiddleX, -20.0f, SceneHeight + 20.0f), 18.0f, SceneWhole);
    paintFallingBall(scene, Point{SceneMiddleX, 250.0f}, 16.0f, false, 3);
}

void sceneTurning(Canvas& scene) {
    constexpr float Radius = 70.0f;
    const Point bendCentre{180.0f, 150.0f};
    // One track in three joined parts: down at x 110, a quarter turn, then right along y 220.
    // Angles grow clockwise because y points down, so 180 degrees is the left end of the arc and
    // 90 degrees its lowest point. The parts must share their end points or the tube would show
    // gaps.
    const Sdf path = unite(
        unite(verticalLine(bendCentre.x - Radius, -20.0f, bendCentre.y), arc(bendCentre, Radius, 0.0f, 90.0f, 180.0f)),
        segment(Point{bendCentre.x, bendCentre.y + Radius}, Point{SceneWidth + 20.0f, bendCentre.y + Radius}, 0.0f));
    paintNeonTube(scene, path, 16.0f, SceneWhole);
    // Halfway between 90 and 180 degrees, which puts the ball in the middle of the bend, near
    // (130.5, 199.5).
    const float a = 135.0f * 3.14159265f / 180.0f;
    paintLargeBall(scene, Point{bendCentre.x + Radius * std::cos(a), bendCentre.y + Radius * std::sin(a)}, 15.0f, true,
                   2);
    paintArrow(scene, Point{150.0f, 250.0f}, Point{250.0f, 250.0f}, palette::Mint);
}

void sceneBang(Canvas& scene) {
    // The tile goes first, below the meeting point, so that the sparks and balls lie over it. The
    // big spark is centred in the 44 pixel gap between the two balls.
    paintTileAt(scene, PathKindCount, 151, 222, 1);
    paintLargeBall(scene, Point{128.0f, 150.0f}, 30.0f, false, 2);
    paintLargeBall(scene, Point{232.0f, 150.0f}, 30.0f, true, 2);
    paintSpark(scene, Point{180.0f, 150.0f}, 46.0f, palette::WarmCore);
    paintSpark(scene, Point{150.0f, 100.0f}, 14.0f, palette::Warm);
    paintSpark(scene, Point{214.0f, 200.0f}, 12.0f, palette::Cool);
    paintBigText(scene, "BANG!", Point{180.0f, 60.0f}, 30, palette::Alarm);
}

void sceneApart(Canvas& scene) {
    paintNeonTube(scene, verticalLine(SceneMiddleX, 40.0f, 320.0f), 8.0f, SceneWhole);
    paintLargeBall(scene, Point{95.0f, 180.0f}, 38.0f, false, 4);
    paintLargeBall(scene, Point{265.0f, 180.0f}, 38.0f, true, 4);
}

// ---- story 2: the tiles ------------------------------------------------------------------

void sceneSevenTiles(Canvas& scene) {
    constexpr int Step = 80;
    for (int kind = 0; kind < PathKindCount; ++kind) {
        const int row = kind < 4 ? 0 : 1;
        const int inRow = kind < 4 ? kind : kind - 4;
        // The width of a row counts the gaps between tiles but not the one after the last, so the
        // rows of four and three are both truly centred.
        const int rowWidth = (row == 0 ? 4 : 3) * Step - (Step - CellSize);
        const int x = (SceneWidth - rowWidth) / 2 + inRow * Step;
        const int y = 90 + row * 110;
        const Mask plate =
            rasterize(roundedBox(x - 4.0f, y - 4.0f, x + CellSize + 4.0f, y + CellSize + 4.0f, 4.0f), SceneWhole);
        fill(scene, plate, solid(palette::SteelDark));
        bevel(scene, plate, 2, 0.7f);
        paintTileAt(scene, kind, x, y, 1);
    }
}

void sceneSliding(Canvas& scene) {
    // Read row by row; -1 marks the empty slot in the middle of the three by three block.
    constexpr int Kinds[9] = {0, 3, 2, 1, -1, 5, 4, 0, 6};
    const int left = (SceneWidth - 3 * CellSize) / 2;
    const int top = 80;
    const Canvas grid = paintGrid();
    for (int cell = 0; cell < 9; ++cell) {
        const int x = left + (cell % 3) * CellSize;
        const int y = top + (cell / 3) * CellSize;
        if (Kinds[cell] < 0) {
            for (int py = 0; py < CellSize; ++py) {
                // The empty slot shows the bare grid, taken from the grid picture's top left cell
                // and copied without blending.
                for (int px = 0; px < CellSize; ++px) scene.set(x + px, y + py, grid.colour(px, py));
            }
        } else {
            paintTileAt(scene, Kinds[cell], x, y, 1);
        }
    }
    // Halfway down the second row. The arrow runs from the centre of its left tile to the centre
    // of the empty slot, the move the caption describes.
    const float middleY = top + CellSize * 1.5f;
    paintArrow(scene, Point{left + CellSize * 0.5f, middleY}, Point{left + CellSize * 1.5f, middleY}, palette::Mint);
}

void sceneFunnel(Canvas& scene) {
    constexpr int Scale = 3;
    const int x = (SceneWidth - CellSize * Scale) / 2;
    const int y = 60;
    paintTileAt(scene, 1, x, y, Scale);
    // The position inside the tile is given in unscaled tile pixels and then multiplied, so the
    // side arrows follow the tile's scale: 60 + 29.5 * 3 is 148.5.
    const float middleY = y + 29.5f * Scale;
    paintArrow(scene, Point{10.0f, middleY}, Point{x + 40.0f, middleY}, palette::Mint);
    paintArrow(scene, Point{SceneWidth - 10.0f, middleY}, Point{x + CellSize * Scale - 40.0f, middleY}, palette::Mint);
    paintArrow(scene, Point{SceneMiddleX, y + CellSize * Scale - 30.0f},
               Point{SceneMiddleX, y + CellSize * Scale + 40.0f}, palette::Mint);
}

void sceneClosedTop(Canvas& scene) {
    constexpr int Scale = 3;
    const int x = (SceneWidth - CellSize * Scale) / 2;
    const int y = 150;
    paintTileAt(scene, 2, x, y, Scale);
    // The ball rests on the tile's top edge: its corridor is closed above.
    const float ballX = x + 31.5f * Scale;
    // With a scale of 3 the radius is 25.5, and the centre lies one radius above the tile, so the
    // ball just touches its top edge at y 150. The arrow ends 6 pixels above the ball.
    const float ballRadius = 8.5f * Scale;
    paintLargeBall(scene, Point{ballX, y - ballRadius}, ballRadius, false, 1);
    paintArrow(scene, Point{ballX, 8.0f}, Point{ballX, y - 2.0f * ballRadius - 6.0f}, palette::Alarm);
}

void sceneDeadTile(Canvas& scene) {
    constexpr int Scale = 3;
    const int x = (SceneWidth - CellSize * Scale) / 2;
    const int y = 120;
    paintTileAt(scene, PathKindCount, x, y, Scale);
    paintFallingBall(scene, Point{SceneMiddleX, y + 40.0f}, 20.0f, true, 2);
}

// Two tiles lie side by side, with a third under the right one and the bin under that. Each
// position builds on the tile size, so the corridors meet only while all three tiles use the same
// scale.
void sceneGoodPath(Canvas& scene) {
    constexpr int Scale = 2;
    const int size = CellSize * Scale;
    const int left = 44;
    const int top = 10;
    paintTileAt(scene, 3, left, top, Scale);
    paintTileAt(scene, 5, left + size, top, Scale);
    paintTileAt(scene, 0, left + size, top + size, Scale);
    // The bin is centred on the corridor, which starts at tile pixel 23 and is 17 wide, with 12
    // pixels more on either side. Its middle is therefore tile pixel 31.5, the x of the ball
    // below.
    paintLargeBin(scene, Bounds{left + size + 23 * Scale - 12, top + 2 * size, 17 * Scale + 24, 80}, false);
    paintLargeBall(scene, Point{left + size + 31.5f * Scale, top + size + 30.0f}, 8.5f * Scale, false, 3);
}

// ---- story 3: the bins --------------------------------------------------------------------

void sceneTwoBins(Canvas& scene) {
    paintLargeBin(scene, Bounds{40, 100, 110, 200}, false);
    paintLargeBin(scene, Bounds{210, 100, 110, 200}, true);
}

// Shared by the bin scenes, whose wrappers fix the arguments because a page script can hold only a
// function taking the canvas. With scored unset, just the bin and the falling ball are painted.
void sceneBinWithBall(Canvas& scene, bool binMinus, bool ballMinus, int value, bool scored) {
    paintLargeBin(scene, Bounds{120, 150, 120, 190}, binMinus);
    paintFallingBall(scene, Point{180.0f, 120.0f}, 20.0f, ballMinus, value);
    if (!scored) return;
    // A match of the two signs decides both the sign shown and its colour: a minus ball of 3 over
    // the plus bin shows a loss of 3 in the alarm colour.
    const bool right = binMinus == ballMinus;
    const std::string sign = right ? "+" : "\xE2\x88\x92";
    paintBigText(scene, sign + std::to_string(value), Point{285.0f, 110.0f}, 40,
                 right ? palette::Mint : palette::Alarm);
}

void sceneLeftBin(Canvas& scene) { sceneBinWithBall(scene, false, false, 2, false); }

void sceneRightBin(Canvas& scene) { sceneBinWithBall(scene, true, true, 3, false); }

void sceneRightScore(Canvas& scene) {
    sceneBinWithBall(scene, false, false, 4, true);
    paintSpark(scene, Point{100.0f, 160.0f}, 16.0f, palette::WarmCore);
    paintSpark(scene, Point{262.0f, 200.0f}, 11.0f, palette::WarmCore);
}

void sceneWrongScore(Canvas& scene) { sceneBinWithBall(scene, false, true, 3, true); }

void sceneDrain(Canvas& scene) {
    paintGrate(scene, Bounds{70, 210, 220, 100});
    paintFallingBall(scene, Point{180.0f, 170.0f}, 20.0f, false, 1);
    paintBigText(scene, "0", Point{295.0f, 120.0f}, 40, palette::InkDim);
}

void sceneProgress(Canvas& scene) {
    const Bounds tube{30, 110, 300, 40};
    const Mask glass = rasterize(roundedBox(tube.x, tube.y, tube.x + tube.w, tube.y + tube.h, 8.0f), SceneWhole);
    fill(scene, glass, verticalGradient(tube.y, rgb(40, 12, 70), tube.y + tube.h, rgb(14, 4, 30)));
    // The lit part has the same box as the glass, so the tube is shown full. The bevel has to
    // follow the fills, which would otherwise cover it.
    const Mask lit = rasterize(roundedBox(tube.x, tube.y, tube.x + tube.w, tube.y + tube.h, 8.0f), SceneWhole);
    glow(scene, lit, palette::Mint, 6, 0.6f);
    fill(scene, lit, verticalGradient(tube.y, rgb(236, 255, 232), tube.y + tube.h, rgb(158, 236, 124)));
    bevel(scene, glass, 4, 0.6f);
    paintSmallText(scene, "ROUND COMPLETE", Point{SceneMiddleX, 160.0f}, palette::Mint);
    // At a scale of 2, the unscaled picture size is half the drawn width, so subtracting it once
    // centres the bonus.
    pasteScaled(scene, paintBonus(3), static_cast<int>(SceneMiddleX) - BonusPictureSize, 200, 2);
}

void sceneRounds(Canvas& scene) {
    // The targets rise by 32 each round, as the caption of this page says; change both together.
    constexpr int Targets[] = {16, 48, 80, 112, 144};
    constexpr float BarWidth = 44.0f;
    constexpr float Base = 320.0f;
    for (int i = 0; i < 5; ++i) {
        const float x = 30.0f + i * 64.0f;
        // A fixed 30 plus 1.6 pixels per point: 16 gives a bar of 55.6 and 144 one of 260.4. With
        // the base at 320, the tallest bar leaves about 60 pixels above it, enough for its number.
        const float height = 30.0f + Targets[i] * 1.6f;
        const Mask bar = rasterize(roundedBox(x, Base - height, x + BarWidth, Base, 6.0f), SceneWhole);
        glow(scene, bar, palette::Neon, 5, 0.5f);
        fill(scene, bar, verticalGradient(Base - height, palette::NeonCore, Base, palette::NeonDeep));
        paintSmallText(scene, std::to_string(Targets[i]), Point{x + BarWidth * 0.5f, Base - height - 20.0f},
                       palette::Ink);
        paintSmallText(scene, "ROUND " + std::to_string(i + 1), Point{x + BarWidth * 0.5f, Base + 8.0f},
                       palette::InkDim);
    }
}

// ---- story 4: the big score --------------------------------------------------------------

void sceneBigNumber(Canvas& scene) {
    paintBigText(scene, "768", Point{SceneMiddleX, 170.0f}, 110, palette::Neon);
    paintSpark(scene, Point{60.0f, 80.0f}, 18.0f, palette::WarmCore);
    paintSpark(scene, Point{300.0f, 270.0f}, 22.0f, palette::CoolCore);
    paintSpark(scene, Point{310.0f, 70.0f}, 12.0f, palette::NeonCore);
    paintSmallText(scene, "POINTS", Point{SceneMiddleX, 250.0f}, palette::Ink);
}

void sceneCheering(Canvas& scene) {
    constexpr int Crowd = 9;
    for (int i = 0; i < Crowd; ++i) {
        const float x = 30.0f + i * 37.5f;
        // The hop repeats every three balls while the sign alternates and the value cycles through
        // four, so the crowd looks irregular without any random numbers.
        const float hop = (i % 3 == 0) ? 60.0f : (i % 3 == 1 ? 20.0f : 40.0f);
        paintLargeBall(scene, Point{x, 300.0f - hop}, 17.0f, i % 2 == 1, 1 + i % 4);
    }
    paintMusicNote(scene, Point{80.0f, 120.0f}, palette::Warm);
    paintMusicNote(scene, Point{180.0f, 80.0f}, palette::Neon);
    paintMusicNote(scene, Point{280.0f, 130.0f}, palette::Cool);
}

void sceneLitChutes(Canvas& scene) {
    for (int k = 0; k < 6; ++k) {
        // Six tubes 54 pixels apart, from x 45 to 315, which leaves the same margin on both sides.
        // Each spark sits just above its tube's open top at y 60.
        const float x = 45.0f + k * 54.0f;
        paintNeonTube(scene, verticalLine(x, 60.0f, SceneHeight + 20.0f), 12.0f, SceneWhole);
        paintSpark(scene, Point{x, 52.0f}, 16.0f, k % 2 == 0 ? palette::WarmCore : palette::CoolCore);
    }
}

void sceneGlowingTracks(Canvas& scene) {
    // A single track from top left to bottom right: down at x 70, a quarter turn to y 170, right
    // to x 240, a second quarter turn, then down at x 290. Each part begins where the one before
    // ends, as at (120, 170) and (290, 220).
    const Sdf maze =
        unite(unite(unite(verticalLine(70.0f, -20.0f, 120.0f), arc(Point{120.0f, 120.0f}, 50.0f, 0.0f, 90.0f, 180.0f)),
                    unite(segment(Point{120.0f, 170.0f}, Point{240.0f, 170.0f}, 0.0f),
                          arc(Point{240.0f, 220.0f}, 50.0f, 0.0f, 270.0f, 360.0f))),
              verticalLine(290.0f, 220.0f, SceneHeight + 20.0f));
    paintNeonTube(scene, maze, 14.0f, SceneWhole);
    paintNeonTube(scene, verticalLine(180.0f, 230.0f, SceneHeight + 20.0f), 10.0f, SceneWhole);
    paintLargeBall(scene, Point{180.0f, 170.0f}, 13.0f, false, 4);
    // The first three sparks lie on the long track's centre line, the fourth on the short track
    // under the ball.
    for (const Point at : {Point{70.0f, 60.0f}, Point{240.0f, 170.0f}, Point{290.0f, 300.0f}, Point{180.0f, 300.0f}}) {
        paintSpark(scene, at, 14.0f, palette::NeonCore);
    }
}

void sceneThanks(Canvas& scene) {
    paintBigText(scene, "VORN", Point{SceneMiddleX, 120.0f}, 72, palette::Neon);
    paintSmallText(scene, "THANK YOU FOR PLAYING", Point{SceneMiddleX, 180.0f}, palette::Ink);
    paintLargeBall(scene, Point{120.0f, 270.0f}, 26.0f, false, 4);
    paintLargeBall(scene, Point{240.0f, 270.0f}, 26.0f, true, 4);
}

// ---- the stories -------------------------------------------------------------------------

struct PageScript {
    std::vector<const char*> caption;
    void (*scene)(Canvas&);
};

// The table is built on the first call and kept, so the returned reference stays valid. The number
// of pages listed for each story has to match StoryPageCounts, which the header and footer use for
// "1 / 7" and for finding the last page.
const std::vector<PageScript>& scriptOf(int story) {
    static const std::array<std::vector<PageScript>, StoryCount> scripts = {{
        {
            {{"Deep in the cabinet, the balls", "wait in their chutes."}, sceneBallsWaiting},
            {{"Plus balls glow warm.", "Each is worth one to four points."}, scenePlusBalls},
            {{"Minus balls glow cool,", "and count from one to four as well."}, sceneMinusBalls},
            {{"Released, a ball drops down", "the tracks, one step at a time..."}, sceneFalling},
            {{"...and follows every turn", "the tracks take."}, sceneTurning},
            {{"When a plus ball meets a minus ball:", "bang! Both are gone, and the tile breaks."}, sceneBang},
            {{"Keep them apart,", "and lead each one home."}, sceneApart},
        },
        {
            {{"Seven kinds of tile", "carry the tracks."}, sceneSevenTiles},
            {{"Slide a tile into an empty slot,", "as in a sliding puzzle."}, sceneSliding},
            {{"A funnel takes balls from both sides", "and drops them all down."}, sceneFunnel},
            {{"A closed top stops", "whatever falls on it."}, sceneClosedTop},
            {{"A dead tile swallows", "every ball that reaches it."}, sceneDeadTile},
            {{"Lay the tracks well,", "and every ball finds its bin."}, sceneGoodPath},
        },
        {
            {{"At the bottom of the board", "wait two bins."}, sceneTwoBins},
            {{"The left bin glows warm:", "it is for plus balls."}, sceneLeftBin},
            {{"The right bin glows cool:", "it is for minus balls."}, sceneRightBin},
            {{"Right ball, right bin:", "its value goes to the round."}, sceneRightScore},
            {{"The wrong bin costs", "the ball's value."}, sceneWrongScore},
            {{"Balls that miss both bins", "drain away for nothing."}, sceneDrain},
            {{"Fill the tube to end the round,", "and a bonus is yours."}, sceneProgress},
            {{"Each round asks for 32 more.", "How far can you go?"}, sceneRounds},
        },
        {
            {{"768 points! The cabinet has", "never seen a game like this."}, sceneBigNumber},
            {{"Listen...", "the balls are cheering for you!"}, sceneCheering},
            {{"All six chutes", "light up in your honour."}, sceneLitChutes},
            {{"Every track glows", "brighter than ever."}, sceneGlowingTracks},
            {{"Thank you", "for playing Vorn."}, sceneThanks},
        },
    }};
    // The index isn't checked here: story must lie between 0 and StoryCount - 1.
    return scripts[story];
}

void paintPageHeader(Canvas& page, int story, int pageIndex) {
    const TextStyle title{Face::SansBold, 18};
    paintNeon(page, textMask(title, StoryTitles[story], 16, 12), palette::Neon);
    const TextStyle count{Face::CondensedBold, 13};
    const std::string number = std::to_string(pageIndex + 1) + " / " + std::to_string(StoryPageCounts[story]);
    // Subtracting the text's width keeps the right edge 16 pixels from the border, however wide
    // the number is.
    paintLabel(page, textMask(count, number, ScreenWidth - 16 - textWidth(count, number), 17), palette::InkDim);
}

void paintCaption(Canvas& page, const std::vector<const char*>& lines) {
    const TextStyle style{Face::SansBold, 15};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        paintLabel(
            page, centredTextMask(style, lines[i], ScreenWidth / 2, CaptionTop + static_cast<int>(i) * CaptionLineStep),
            palette::Ink);
    }
}

void paintFooter(Canvas& page, bool last) {
    const TextStyle style{Face::Sans, 11};
    const std::string text = last ? "Click to return" : "Click to go on";
    paintLabel(page, textMask(style, text, ScreenWidth - 16 - textWidth(style, text), FooterTop), palette::InkDim);
}

// The panel must be painted first, as the scene is laid over its middle and leaves 5 pixels of it
// showing as a frame.
void placeScene(Canvas& page, const Canvas& scene) {
    paintPanel(page, IllustrationFrame);
    const int x = IllustrationFrame.x + FrameInset;
    const int y = IllustrationFrame.y + FrameInset;
    // The window's corner radius is the panel's less the inset, so the inner and outer curves stay
    // parallel. The mask is in scene coordinates, while the page pixels are offset by (19, 51).
    const Mask window =
        rasterize(roundedBox(0.0f, 0.0f, SceneWidth, SceneHeight, PanelCorner - FrameInset), SceneWhole);
    for (int sy = 0; sy < SceneHeight; ++sy) {
        for (int sx = 0; sx < SceneWidth; ++sx) page.blend(x + sx, y + sy, scene.colour(sx, sy), window.at(sx, sy));
    }
}

// ---- the index page --------------------------------------------------------------------

struct IndexEntry {
    int top;
    int bottom;
    int total;
};

constexpr IndexEntry Entries[StoryCount] = {{68, 117, 192}, {199, 248, 384}, {327, 376, 576}, {463, 512, 768}};
constexpr int EntryButtonLeft = 269;
constexpr int EntryButtonRight = 374;

void paintIndexEntry(Canvas& page, int index) {
    const IndexEntry& entry = Entries[index];
    constexpr int Margin = 10;
    // The panel reaches 10 pixels beyond the button above and below, so the first entry's panel
    // covers rows 58 to 127. Entries must be spaced far enough apart for these margins.
    paintPanel(page, Bounds{10, entry.top - Margin, ScreenWidth - 20, entry.bottom - entry.top + 1 + 2 * Margin});
    // The + 1 gives the true middle of an inclusive range: rows 68 to 117 are centred on 93.
    const Point medal{44.0f, (entry.top + entry.bottom + 1) * 0.5f};
    const Bounds around{0, entry.top - Margin, ScreenWidth, entry.bottom - entry.top + 2 * Margin};
    const Mask disc = rasterize(circle(medal, 19.0f), around);
    dropShadow(page, disc, 1, 2, 1, 0.6f);
    fill(page, disc,
         radialGradient(Point{medal.x - 6.0f, medal.y - 6.0f}, 30.0f, palette::WarmCore, palette::WarmDeep));
    fill(page, rasterize(ring(medal, 15.5f, 0.8f), around), solid(palette::WarmDark), 0.7f);
    const TextStyle number{Face::SansBold, 18};
    fill(page,
         centredTextMask(number, std::to_string(index + 1), static_cast<int>(medal.x), static_cast<int>(medal.y) - 11),
         solid(palette::WarmDark));
    paintLabel(page, textMask(TextStyle{Face::SansBold, 15}, StoryTitles[index], 74, entry.top + 6), palette::Ink);
    paintLabel(page, textMask(TextStyle{Face::Sans, 11}, "Finish a round on a total", 74, entry.top + 26),
               palette::InkDim);
    paintLabel(page,
               textMask(TextStyle{Face::Sans, 11}, "of exactly " + std::to_string(entry.total) + " points.", 74,
                        entry.top + 39),
               palette::InkDim);
    // Left and right are inclusive as well, so 269 to 374 makes a button 106 pixels wide.
    const Bounds button{EntryButtonLeft, entry.top, EntryButtonRight - EntryButtonLeft + 1,
                        entry.bottom - entry.top + 1};
    paintButton(page, button, palette::Neon);
    const TextStyle total{Face::SansBold, 17};
    paintLabel(page, centredTextMask(total, std::to_string(entry.total), button.x + button.w / 2, button.y + 6),
               palette::Ink);
    paintLabel(
        page, centredTextMask(TextStyle{Face::CondensedBold, 10}, "OPEN STORY", button.x + button.w / 2, button.y + 30),
        palette::Ink);
}

}  // namespace

Canvas paintAchievementIndex() {
    Canvas page(ScreenWidth, ScreenHeight, palette::Void, true);
    // A fixed seed gives the same stars each time the page is painted.
    paintStarfield(page, 0xA11A5u);
    // The close mark sits at (1, 1); the heading starts clear of it.
    paintNeon(page, centredTextMask(TextStyle{Face::SansBold, 24}, "AWARDS", ScreenWidth / 2, 12), palette::Neon);
    for (int i = 0; i < StoryCount; ++i) paintIndexEntry(page, i);
    paintLabel(page,
               centredTextMask(TextStyle{Face::Sans, 11}, "Reach a total to open its story.", ScreenWidth / 2, 534),
               palette::InkDim);
    return page;
}

// Both numbers count from 0 and must be in range, as neither lookup checks them. The script
// decides what is painted; StoryPageCounts only decides the page count and the footer's wording.
Canvas paintStoryPage(int story, int page) {
    const PageScript& script = scriptOf(story)[page];
    Canvas picture(ScreenWidth, ScreenHeight, palette::Void, true);
    // Sixteen seeds are set aside per story, so pages differ in their stars as long as no story
    // has more than 16: story 2, page 3 adds 35.
    paintStarfield(picture, 0x5700u + static_cast<std::uint64_t>(story * 16 + page));
    paintPageHeader(picture, story, page);
    // The scene is finished on its own canvas before it is placed, so whatever it draws stays
    // inside the rounded window.
    Canvas scene = emptyScene();
    script.scene(scene);
    placeScene(picture, scene);
    paintCaption(picture, script.caption);
    paintFooter(picture, page + 1 == StoryPageCounts[story]);
    return picture;
}

}  // namespace art
