#include "DesktopIconArt.h"

#include "ArtPaint.h"
#include "ArtPalette.h"
#include "SceneArt.h"

#include <algorithm>

namespace art {

namespace {

// What an icon of a given size carries. Small icons keep the plate, one thick
// tube and a plain ball; larger ones add the steel rim, the channel the tube
// lies in, the ball's sign, a second ball riding the track and the board's
// grid faint on the plate.
struct IconDetail {
    int smallestSize;  // the detail is for icons of this size and larger
    int margin;        // pixels of air around the plate
    float tubeShare;   // tube radius as a share of the plate
    float rimWidth;    // half width in pixels of the steel rim; 0 for none
    bool groove;
    bool sign;
    bool secondBall;
    bool boardGrid;
};

constexpr std::array<IconDetail, 4> Details{{
    {32, 1, 0.11f, 0.0f, false, false, false, false},
    {48, 2, 0.09f, 0.75f, false, true, false, false},
    {128, 6, 0.07f, 1.5f, true, true, true, false},
    {256, 12, 0.06f, 2.5f, true, true, true, true},
}};

// The plate's shape and the track's course, in shares of the plate's side,
// after the window icon: a tube falls down the left, bends and runs out to
// the right, and the ball sits in its fall.
constexpr float CornerShare = 0.19f;
constexpr float TubeX = 0.34f;
constexpr Point BendCentre{0.6f, 0.44f};
constexpr float BendRadius = 0.26f;
constexpr float RunY = BendCentre.y + BendRadius;
constexpr float TrackBeyond = 0.2f;
constexpr Point BallCentre{0.36f, 0.26f};
constexpr float BallShare = 0.2f;
constexpr Point SecondBallCentre{0.84f, RunY};
constexpr float SecondBallShare = 0.11f;
constexpr int BoardCells = 6;
constexpr float GridHalfWidth = 0.6f;
constexpr float GridOpacity = 0.3f;
constexpr float GrooveShare = 1.7f;
constexpr float GrooveDepth = -0.8f;
constexpr int BevelRadius = 2;
constexpr float RimDepth = 0.8f;

const IconDetail& detailFor(int size) {
    const auto larger = std::find_if(Details.begin(), Details.end(),
                                     [size](const IconDetail& detail) { return detail.smallestSize > size; });
    return larger == Details.begin() ? Details.front() : *(larger - 1);
}

// Maps shares of the plate's side to canvas pixels.
class PlateFrame {
public:
    PlateFrame(int size, int margin)
        : margin_(static_cast<float>(margin)), side_(static_cast<float>(size - 2 * margin)) {}

    float side() const { return side_; }
    Point at(float u, float v) const { return Point{margin_ + u * side_, margin_ + v * side_}; }
    Point at(Point share) const { return at(share.x, share.y); }
    Sdf plate() const { return roundedBox(margin_, margin_, margin_ + side_, margin_ + side_, side_ * CornerShare); }

    Sdf track() const {
        const Sdf fall = segment(at(TubeX, -TrackBeyond), at(TubeX, BendCentre.y), 0.0f);
        const Sdf bend = arc(at(BendCentre), BendRadius * side_, 0.0f, 90.0f, 180.0f);
        const Sdf run = segment(at(BendCentre.x, RunY), at(1.0f + TrackBeyond, RunY), 0.0f);
        return unite(fall, unite(bend, run));
    }

private:
    float margin_;
    float side_;
};

// Thin lines that cut the plate into the board's six by six cells.
void paintBoardGrid(Canvas& canvas, const PlateFrame& frame, Bounds whole) {
    const auto across = [&](float share) {
        return segment(frame.at(0.0f, share), frame.at(1.0f, share), GridHalfWidth);
    };
    const auto down = [&](float share) { return segment(frame.at(share, 0.0f), frame.at(share, 1.0f), GridHalfWidth); };
    constexpr float CellShare = 1.0f / BoardCells;
    Sdf lines = unite(across(CellShare), down(CellShare));
    for (int i = 2; i < BoardCells; ++i) lines = unite(lines, unite(across(i * CellShare), down(i * CellShare)));
    fill(canvas, rasterize(lines, whole), solid(palette::Steel), GridOpacity);
}

void paintTrack(Canvas& canvas, const PlateFrame& frame, const IconDetail& detail, Bounds whole) {
    const float tubeRadius = detail.tubeShare * frame.side();
    if (detail.groove) {
        const Mask channel = rasterize(grown(frame.track(), tubeRadius * GrooveShare), whole);
        fill(canvas, channel, solid(palette::Groove));
        bevel(canvas, channel, BevelRadius, GrooveDepth);
    }
    paintNeonTube(canvas, frame.track(), tubeRadius, whole);
}

void paintBalls(Canvas& canvas, const PlateFrame& frame, const IconDetail& detail) {
    if (detail.secondBall) paintLargeBall(canvas, frame.at(SecondBallCentre), SecondBallShare * frame.side(), true, 0);
    const Point centre = frame.at(BallCentre);
    const float radius = BallShare * frame.side();
    if (detail.sign) {
        paintLargeBall(canvas, centre, radius, false, 0);
    } else {
        paintBallGlass(canvas, centre, radius, false);
    }
}

// A steel rim just inside the plate's edge.
void paintRim(Canvas& canvas, const PlateFrame& frame, float rimWidth, Bounds whole) {
    const Mask rim = rasterize(outline(grown(frame.plate(), -rimWidth), rimWidth), whole);
    fill(canvas, rim, solid(palette::SteelLight));
    bevel(canvas, rim, BevelRadius, RimDepth);
}

// Everything outside the plate becomes see-through.
void cutToPlate(Canvas& canvas, const Mask& plate) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) canvas.setCoverage(x, y, plate.at(x, y));
    }
}

}  // namespace

Canvas paintDesktopIcon(int size) {
    const IconDetail& detail = detailFor(size);
    const PlateFrame frame(size, detail.margin);
    const Bounds whole{0, 0, size, size};
    // Painted whole on an opaque canvas, then cut out, so that the plate's
    // soft edge keeps the plate's own colour rather than the background's.
    Canvas icon(size, size, palette::Void, true);
    const Mask plate = rasterize(frame.plate(), whole);
    fill(icon, plate, verticalGradient(frame.at(0.0f, 0.0f).y, palette::Dusk, frame.at(0.0f, 1.0f).y, palette::Void));
    if (detail.boardGrid) paintBoardGrid(icon, frame, whole);
    paintTrack(icon, frame, detail, whole);
    paintBalls(icon, frame, detail);
    if (detail.rimWidth > 0.0f) paintRim(icon, frame, detail.rimWidth, whole);
    cutToPlate(icon, plate);
    return icon;
}

}  // namespace art
