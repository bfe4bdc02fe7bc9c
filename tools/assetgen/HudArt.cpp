/*
 * Paints the pictures the game lays over its board and window: focus frames, the release column
 * marks, the game over screen, the close button, the cursors and the window icon. Each public
 * painter builds a fresh canvas, turns shapes into masks and fills them back to front, so a later
 * layer covers an earlier one and the order of the calls matters. Canvases created with false
 * start see-through and show the board wherever nothing is painted; those created with true are
 * opaque. The painters keep no state between calls, so they can run in any order.
 */
#include "HudArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "ArtText.h"
#include "CabinetArt.h"
#include "IconArt.h"
#include "SceneArt.h"
#include "SteelArt.h"
#include "Widgets.h"

#include "board/Geometry.h"
#include "board/Layout.h"

#include <algorithm>
#include <string>

namespace art {

namespace {

const Rgb Matte = palette::Void;
const Rgb FocusColour = palette::Mint;
// The line is 3 pixels wide; growing the shape by BracketOutline puts a dark stroke of 5 pixels
// behind it.
constexpr float BracketHalfWidth = 1.5f;
constexpr float BracketOutline = 1.0f;
constexpr float LongestArm = 40.0f;

struct FocusShape {
    int width;
    int height;
    const char* tag;
};

// Each outline sits where the game draws it and frames its panel from just
// inside: the grid's 354 x 354 cells, the chutes above them, the six slots.
FocusShape focusShapeOf(FocusPanel panel) {
    switch (panel) {
        case FocusPanel::TileGrid: return FocusShape{326, 320, "TILES"};
        case FocusPanel::BallRelease: return FocusShape{340, 78, "RELEASE"};
        case FocusPanel::BonusBar: return FocusShape{392, 64, "BONUS"};
    }
    // Reached only by a value that none of the cases names; it still gives a valid one-pixel
    // canvas size.
    return FocusShape{1, 1, ""};
}

// Four corner brackets inside a width x height box.
Sdf cornerBrackets(float width, float height) {
    // The arm is 30% of the shorter side, capped at 40. The grid's 320 would give 96 and is cut to
    // 40, while the bonus bar's 64 gives 19.2, so the brackets of a low panel don't meet.
    const float arm = std::min(LongestArm, std::min(width, height) * 0.3f);
    // The line's centre lies 3 pixels in: half the line, its dark edge and half a pixel to spare,
    // so the outer edge stays inside the canvas.
    const float in = BracketHalfWidth + BracketOutline + 0.5f;
    const float right = width - in;
    const float bottom = height - in;
    Sdf brackets = polyline({{in, in + arm}, {in, in}, {in + arm, in}}, BracketHalfWidth);
    brackets = unite(brackets, polyline({{right - arm, in}, {right, in}, {right, in + arm}}, BracketHalfWidth));
    brackets = unite(brackets, polyline({{in, bottom - arm}, {in, bottom}, {in + arm, bottom}}, BracketHalfWidth));
    return unite(brackets, polyline({{right - arm, bottom}, {right, bottom}, {right, bottom - arm}}, BracketHalfWidth));
}

// A name tag centred on the top edge.
void paintTag(Canvas& canvas, const std::string& text) {
    const TextStyle style{Face::CondensedBold, 10};
    // Leaves 6 pixels of room on either side of the text.
    const int width = textWidth(style, text) + 12;
    const int left = (canvas.width() - width) / 2;
    const Bounds tag{left, 1, width, textHeight(style) + 3};
    const Sdf shape = roundedBox(tag.x, tag.y, tag.x + tag.w, tag.y + tag.h, 4.0f);
    // The raster area must hold the grown shape, which starts at row 0, one pixel above the tag; a
    // tighter box would cut off the dark edge.
    const Bounds around{tag.x - 2, 0, tag.w + 4, tag.h + 3};
    fill(canvas, rasterize(grown(shape, BracketOutline), around), solid(palette::Void));
    fill(canvas, rasterize(shape, around), solid(FocusColour));
    fill(canvas, centredTextMask(style, text, tag.x + tag.w / 2, tag.y + 1), solid(palette::Void));
}

// The cursor arrow, tip at the top-left pixel.
Sdf arrowShape() {
    return polygon(
        {{0.5f, 0.5f}, {0.5f, 13.5f}, {3.8f, 10.4f}, {6.4f, 15.6f}, {8.6f, 14.6f}, {6.1f, 9.6f}, {10.6f, 9.6f}});
}

// Diagonal warning stripes over a band of the canvas.
void paintHazardBand(Canvas& canvas, int top, int height) {
    constexpr int StripeStep = 10;
    const Bounds band{0, top, canvas.width(), height};
    for (int y = band.y; y < band.y + band.h; ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Stripes are 5 pixels wide and move one pixel left with each row down. On row 6, x 4
            // to 8 gives (x + y) / 5 = 2, amber, and x 9 to 13 gives 3, dark. The sum must not be
            // negative, as integer division would then widen the stripe around zero.
            const bool amber = ((x + y) / (StripeStep / 2)) % 2 == 0;
            canvas.set(x, y, amber ? rgb(236, 168, 36) : rgb(24, 20, 24));
        }
    }
    bevel(canvas, rasterize(roundedBox(0.0f, top, canvas.width(), top + height, 0.0f), band), 2, 0.8f);
}

}  // namespace

Canvas paintFocusOutline(FocusPanel panel) {
    const FocusShape shape = focusShapeOf(panel);
    Canvas focus(shape.width, shape.height, Matte, false);
    const Bounds whole{0, 0, shape.width, shape.height};
    const Sdf brackets = cornerBrackets(static_cast<float>(shape.width), static_cast<float>(shape.height));
    // The grown shape goes first, so that the mint drawn over it leaves a dark edge one pixel
    // wide.
    fill(focus, rasterize(grown(brackets, BracketOutline), whole), solid(palette::Void));
    fill(focus, rasterize(brackets, whole), solid(FocusColour));
    paintTag(focus, shape.tag);
    return focus;
}

Canvas paintColumnHighlight() {
    // Drawn at x = highlightX + 6: the chute lies 11 to 13 pixels in, so an
    // open frame from 8 to 32 holds it whatever the column.
    constexpr int Width = 41;
    constexpr int Height = 80;
    constexpr float FrameLeft = 7.5f;
    constexpr float FrameRight = 33.5f;
    Canvas highlight(Width, Height, Matte, false);
    const Bounds whole{0, 0, Width, Height};
    // The frame's line with its dark edge reaches 2.5 pixels to either side of 7.5 and 33.5, so x
    // 10 to 31 stays see-through for the chute.
    const Sdf frame = outline(roundedBox(FrameLeft, 1.5f, FrameRight, Height - 12.0f, 5.0f), BracketHalfWidth);
    const float middle = (FrameLeft + FrameRight) * 0.5f;
    // The tip's centre at 77.5 plus 2.5 for line and edge comes to 80, the full height; a lower
    // tip would be cut off.
    const Sdf chevron = polyline(
        {{middle - 8.0f, Height - 9.0f}, {middle, Height - 2.5f}, {middle + 8.0f, Height - 9.0f}}, BracketHalfWidth);
    const Sdf shape = unite(frame, chevron);
    fill(highlight, rasterize(grown(shape, BracketOutline), whole), solid(palette::Void));
    fill(highlight, rasterize(shape, whole), solid(palette::Warm));
    return highlight;
}

Canvas paintDeadColumn() {
    constexpr int Width = 55;
    // The picture is placed at y = 0, so this height ends it exactly where the grid begins.
    constexpr int Height = GridOriginY;
    const Bounds whole{0, 0, Width, Height};
    Canvas dead(Width, Height, palette::SteelShadow, true);
    paintSteel(dead, rasterize(roundedBox(0.0f, 0.0f, Width, Height, 0.0f), whole), 0xDEADC01u);
    // The chute behind, dark and cracked: its light went out.
    const float chuteLeft = static_cast<float>(FirstColumnX - DeadColumnFirstX);
    // Runs 4 pixels past the top and bottom, which puts the rounded corners outside the picture
    // and leaves straight sides.
    const Sdf chute = roundedBox(chuteLeft, -4.0f, chuteLeft + BallSize, Height + 4.0f, 3.0f);
    fill(dead, rasterize(chute, whole),
         horizontalGradient(chuteLeft, rgb(40, 36, 56), chuteLeft + BallSize, rgb(14, 12, 24)));
    // The crack runs from y 20 to 41; the plate painted later starts at 34 and hides its lower
    // end.
    fill(dead,
         rasterize(polyline({{chuteLeft + 4.0f, 20.0f},
                             {chuteLeft + 9.0f, 27.0f},
                             {chuteLeft + 6.0f, 34.0f},
                             {chuteLeft + 12.0f, 41.0f}},
                            0.6f),
                   whole),
         solid(rgb(120, 116, 150)), 0.8f);
    // The bands overwrite the full width, chute included, so they come after it.
    paintHazardBand(dead, 6, 10);
    paintHazardBand(dead, Height - 18, 10);
    // A plate bolted across it with a red lamp.
    const Sdf plate = roundedBox(4.0f, 34.0f, Width - 4.0f, 56.0f, 3.0f);
    const Mask plateMask = rasterize(plate, whole);
    // The shadow goes down before the plate's steel, which then covers the part beneath it.
    dropShadow(dead, plateMask, 1, 2, 1, 0.7f);
    paintSteel(dead, plateMask, 0xB017u);
    paintScrew(dead, Point{10.0f, 45.0f});
    paintScrew(dead, Point{Width - 10.0f, 45.0f});
    const Mask lamp = rasterize(circle(Point{Width * 0.5f, 45.0f}, 5.0f), whole);
    fill(dead, lamp, radialGradient(Point{Width * 0.5f - 1.5f, 43.5f}, 7.0f, rgb(255, 170, 170), rgb(150, 10, 30)));
    fill(dead, rasterize(icon::cross(Point{Width * 0.5f, 45.0f}, 9.0f), whole), solid(rgb(60, 0, 10)));
    return dead;
}

Canvas paintGameOver() {
    Canvas over(ScreenWidth, ScreenHeight, Matte, false);
    // No alpha in the game: every other pixel darkened shows the board dimmed.
    for (int y = 0; y < ScreenHeight; ++y) {
        // Starting at y % 2 shifts odd rows by one pixel, giving a checkerboard rather than
        // vertical lines. It is laid before the banner, which would otherwise be speckled too.
        for (int x = (y % 2); x < ScreenWidth; x += 2) over.set(x, y, palette::Void);
    }
    const Bounds banner{GameOverBannerBox.x, GameOverBannerBox.y, GameOverBannerBox.w, GameOverBannerBox.h};
    paintPanel(over, banner);
    const TextStyle title{Face::SansBold, 44};
    const int centre = ScreenWidth / 2;
    paintNeon(over, centredTextMask(title, "GAME OVER", centre, banner.y + 18), palette::Alarm);
    const TextStyle note{Face::Sans, 12};
    // The two notes take their rows straight from the layout, while the title is placed relative
    // to the banner; check all three when the banner moves.
    paintLabel(over, centredTextMask(note, "All six chutes are sealed.", centre, GameOverNoteTop), palette::Ink);
    paintLabel(over, centredTextMask(note, "Choose New game to play again.", centre, GameOverHintTop), palette::InkDim);
    return over;
}

Canvas paintCloseMark() {
    constexpr int Size = 24;
    const Bounds whole{0, 0, Size, Size};
    Canvas mark(Size, Size, palette::Void, true);
    paintButton(mark, whole, palette::Alarm);
    paintIcon(mark, rasterize(icon::cross(Point{Size * 0.5f, Size * 0.5f}, 17.0f), whole), palette::Ink);
    return mark;
}

Canvas paintCursor(int variant) {
    constexpr int Size = 16;
    const Bounds whole{0, 0, Size, Size};
    Canvas cursor(Size, Size, palette::Void, false);
    fill(cursor, rasterize(grown(arrowShape(), 1.0f), whole), solid(palette::Void));
    // Variant 0 is the pale arrow; any other value gives the warm one.
    const Rgb face = variant == 0 ? palette::Ink : palette::Warm;
    fill(cursor, rasterize(arrowShape(), whole),
         verticalGradient(0.0f, mix(face, rgb(255, 255, 255), 0.5f), Size, face));
    return cursor;
}

Canvas paintWindowIcon() {
    constexpr int Size = 32;
    const Bounds whole{0, 0, Size, Size};
    // Opaque and never cut to the plate, so the corners outside it stay dark.
    Canvas iconPicture(Size, Size, palette::Void, true);
    const Mask plate = rasterize(roundedBox(0.5f, 0.5f, Size - 0.5f, Size - 0.5f, 6.0f), whole);
    fill(iconPicture, plate, verticalGradient(0.0f, palette::Dusk, Size, palette::Void));
    // The arc's ends, (11, 14) and (19, 22), are where the two straight pieces begin, so the tube
    // has no gap. The outer ends at y -2 and x 34 lie off the canvas, so the tube seems to run on.
    const Sdf bend = unite(segment(Point{11.0f, -2.0f}, Point{11.0f, 14.0f}, 0.0f),
                           unite(arc(Point{19.0f, 14.0f}, 8.0f, 0.0f, 90.0f, 180.0f),
                                 segment(Point{19.0f, 22.0f}, Point{34.0f, 22.0f}, 0.0f)));
    paintNeonTube(iconPicture, bend, 3.2f, whole);
    paintLargeBall(iconPicture, Point{11.5f, 9.0f}, 6.5f, false, 0);
    return iconPicture;
}

}  // namespace art
