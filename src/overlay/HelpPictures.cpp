#include "overlay/HelpPictures.h"

#include "balls/Ball.h"
#include "board/Geometry.h"
#include "board/Tracks.h"
#include "grid/Tile.h"
#include "overlay/OverlayColours.h"
#include "release/BallRelease.h"

#include <iterator>

namespace {

// A picture's tiles stand below a band where its balls wait to come in.
constexpr int BallBand = 20;
constexpr int Row0 = BallBand;
constexpr int Row1 = Row0 + CellSize;
constexpr int Row2 = Row1 + CellSize;
constexpr int Column0 = 0;
constexpr int Column1 = CellSize;
constexpr int Column2 = 2 * CellSize;
// Where in a tile a ball runs: the middle of its shaft and of its corridor,
// and the ball's corner in the shaft.
constexpr int ShaftMiddle = ShaftLeft + BallSize / 2;
constexpr int CorridorMiddle = CorridorTop + BallSize / 2;
constexpr int BallInShaft = ShaftLeft;
// A ball waiting over a tile, and the route leaving from under it.
constexpr int WaitingBallY = 1;
constexpr int RouteStartY = WaitingBallY + BallSize + 1;
// A tag under a stretch of board, clear of its frame; a step's number
// beside the track it marks, clear of it, halfway down a tile.
constexpr int TagBelow = 12;
constexpr int TagHeight = 21;
constexpr int TagBeside = 17;
constexpr int HalfTile = CellCentreOffset;

constexpr std::uint16_t PlusRoute = overlaycolour::Plus;
constexpr std::uint16_t MinusRoute = overlaycolour::Minus;
constexpr std::uint16_t DrainRoute = overlaycolour::TextDim;

constexpr int plusBall(int value) { return FirstPlusKind + value - 1; }
constexpr int minusBall(int value) { return value - 1; }

// Down the shaft, onto the corridor by a turn, along it and down again;
// the tiles around the route dimmed, one of them an empty slot.
HelpScene ballRoute() {
    const int turnY = Row1 + CorridorMiddle;
    const int dropX = Column2 + ShaftMiddle;
    HelpScene scene;
    scene.width = 3 * CellSize;
    scene.height = Row2 + CellSize;
    scene.boards = {{Column0, Row0, 3 * CellSize, 3 * CellSize}};
    scene.tiles = {{ShaftKind, Column0, Row0},
                   {EmptySlot, Column1, Row0, true},
                   {RightBendDownKind, Column2, Row0, true},
                   {TopToRightKind, Column0, Row1},
                   {CorridorKind, Column1, Row1},
                   {LeftBendDownKind, Column2, Row1},
                   {CorridorKind, Column0, Row2, true},
                   {FunnelKind, Column1, Row2, true},
                   {ShaftKind, Column2, Row2}};
    scene.routes = {
        {{{ShaftMiddle, RouteStartY}, {ShaftMiddle, turnY}, {dropX, turnY}, {dropX, Row2 + CellSize - 1}}, PlusRoute}};
    scene.balls = {{plusBall(3), BallInShaft, WaitingBallY}};
    scene.tags = {{"1", {ShaftMiddle + TagBeside, Row0 + HalfTile}, overlaycolour::Lit},
                  {"2", {ShaftMiddle - TagBeside, turnY - TagBeside}, overlaycolour::Lit},
                  {"3", {Column1 + ShaftMiddle, turnY - TagBeside}, overlaycolour::Lit},
                  {"4", {dropX + TagBeside, Row2 + HalfTile}, overlaycolour::Lit}};
    return scene;
}

// From the left and from the right into the funnel, and down its shaft.
HelpScene funnel() {
    const int sideY = Row0 + CorridorMiddle;
    const int funnelX = Column1 + ShaftMiddle;
    const int rightX = Column2 + ShaftMiddle;
    HelpScene scene;
    scene.width = 3 * CellSize;
    scene.height = Row1 + CellSize;
    scene.boards = {{Column0, Row0, 3 * CellSize, 2 * CellSize}};
    scene.tiles = {{TopToRightKind, Column0, Row0},     {FunnelKind, Column1, Row0}, {TopToLeftKind, Column2, Row0},
                   {CorridorKind, Column0, Row1, true}, {ShaftKind, Column1, Row1},  {EmptySlot, Column2, Row1, true}};
    scene.routes = {
        {{{ShaftMiddle, RouteStartY}, {ShaftMiddle, sideY}, {funnelX, sideY}, {funnelX, Row1 + CellSize - 1}},
         PlusRoute},
        // The second route stops short of the first, where the shaft takes both.
        {{{rightX, RouteStartY}, {rightX, sideY}, {funnelX + BallSize / 2 + 2, sideY}}, PlusRoute}};
    scene.balls = {{plusBall(2), BallInShaft, WaitingBallY}, {plusBall(4), Column2 + BallInShaft, WaitingBallY}};
    return scene;
}

// The corridor and the two side-to-bottom bends, tops closed, and a dead
// tile: a ball waits over each and cannot come in.
HelpScene closedTops() {
    constexpr int Gap = 24;
    constexpr int Step = CellSize + Gap;
    // The cross stands just under the tile's top edge, below the ball.
    constexpr int StopDepth = 3;
    constexpr int Kinds[] = {CorridorKind, LeftBendDownKind, RightBendDownKind, DeadTile};
    constexpr int Balls[] = {plusBall(1), minusBall(2), plusBall(4), minusBall(3)};
    constexpr int Count = static_cast<int>(std::size(Kinds));
    HelpScene scene;
    scene.width = Count * CellSize + (Count - 1) * Gap;
    scene.height = Row0 + CellSize + TagHeight;
    for (int i = 0; i < Count; ++i) {
        const int left = i * Step;
        const bool dead = Kinds[i] == DeadTile;
        scene.boards.push_back({left, Row0, CellSize, CellSize});
        scene.tiles.push_back({Kinds[i], left, Row0});
        scene.balls.push_back({Balls[i], left + BallInShaft, WaitingBallY});
        scene.stops.push_back({left + ShaftMiddle, Row0 + StopDepth});
        scene.tags.push_back({dead ? "dead tile" : "closed top",
                              {left + HalfTile, Row0 + CellSize + TagBelow},
                              dead ? overlaycolour::Warning : overlaycolour::TextDim});
    }
    return scene;
}

// The board's bottom row as it lies over the bins: the first column's
// balls fall into the left bin, the sixth's into the right one, the rest
// into the drain between them.
HelpScene bins() {
    constexpr int Width = GridColumns * CellSize;
    // Under the grid down to just above the bonus slots' frames.
    constexpr int BinsHeight = BonusSlotTop - GridBottom - 2;
    constexpr int BinsTop = Row0 + CellSize;
    constexpr int LandY = BinsTop + 30;
    constexpr int DrainY = BinsTop + 20;
    HelpScene scene;
    scene.width = Width;
    scene.height = BinsTop + BinsHeight + TagHeight;
    scene.boards = {{0, Row0, Width, CellSize + BinsHeight}};
    scene.slices = {{ScreenBox{GridOriginX, GridBottom + 1, Width, BinsHeight}, 0, BinsTop}};
    for (int column = 0; column < GridColumns; ++column) {
        const int left = column * CellSize;
        const bool first = column == 0;
        const bool last = column == GridColumns - 1;
        const std::uint16_t colour = first ? PlusRoute : last ? MinusRoute : DrainRoute;
        const int end = first || last ? LandY : DrainY;
        scene.tiles.push_back({ShaftKind, left, Row0});
        scene.routes.push_back({{{left + ShaftMiddle, RouteStartY}, {left + ShaftMiddle, end}}, colour});
    }
    scene.balls = {{plusBall(3), BallInShaft, WaitingBallY},
                   {plusBall(2), 2 * CellSize + BallInShaft, WaitingBallY},
                   {minusBall(4), (GridColumns - 1) * CellSize + BallInShaft, WaitingBallY}};
    const int tagY = BinsTop + BinsHeight + TagBelow;
    scene.tags = {{"LEFT BIN", {ShaftMiddle, tagY}, overlaycolour::Plus},
                  {"DRAIN", {Width / 2, tagY}, overlaycolour::TextDim},
                  {"RIGHT BIN", {Width - CellSize + ShaftMiddle, tagY}, overlaycolour::Minus}};
    return scene;
}

// One column seen from its chute at the screen's top down two tiles, its
// balls at ballTops (the front ball first), their route from routeTop, and
// what it shows beside it.
struct HeldColumn {
    int left;
    const char* name;
    std::vector<int> ballTops;
    int routeTop;
    const char* caption;
};

constexpr int ChuteWidth = CellSize;
constexpr int CaptionGap = 10;
constexpr int CaptionWidth = 105;

void addHeldColumn(HelpScene& scene, const HeldColumn& column) {
    constexpr int Height = GridOriginY + 2 * CellSize;
    const int left = column.left;
    const int ballX = left + FirstColumnX - DeadColumnFirstX;
    const int middle = ballX + BallSize / 2;
    scene.boards.push_back({left, 0, ChuteWidth, Height});
    scene.slices.push_back({ScreenBox{DeadColumnFirstX, 0, ChuteWidth, GridOriginY}, left, 0});
    scene.tiles.push_back({ShaftKind, left, GridOriginY});
    scene.tiles.push_back({ShaftKind, left, GridOriginY + CellSize});
    scene.routes.push_back({{{middle, column.routeTop}, {middle, Height - 1}}, PlusRoute});
    constexpr int Kinds[] = {plusBall(2), minusBall(1), plusBall(4), minusBall(3)};
    for (std::size_t i = 0; i < column.ballTops.size(); ++i)
        scene.balls.push_back({Kinds[i % std::size(Kinds)], ballX, column.ballTops[i]});
    scene.captions.push_back({column.name, column.caption, left + ChuteWidth + CaptionGap, GridOriginY, CaptionWidth});
}

HelpScene hold() {
    constexpr int Apart = 175;
    constexpr int FrontBallTop = GridOriginY + HalfTile;
    HelpScene scene;
    scene.width = Apart + ChuteWidth + CaptionGap + CaptionWidth;
    scene.height = GridOriginY + 2 * CellSize;
    // Held briefly, the front ball alone has gone into the grid; held long,
    // the whole stack falls.
    addHeldColumn(scene, {0,
                          "A short hold",
                          {FrontBallTop, columnHomeY(0), columnHomeY(1), columnHomeY(2)},
                          GridOriginY + 1,
                          "The front ball goes through; the rest wait."});
    constexpr int StackSpacing = 50;
    const std::vector<int> falling = {10 + 3 * StackSpacing, 10 + 2 * StackSpacing, 10 + StackSpacing, 10};
    addHeldColumn(scene, {Apart, "A long hold", falling, 2, "The whole stack goes."});
    return scene;
}

}  // namespace

const HelpScene& helpScene(HelpPicture picture) {
    // In HelpPicture's order.
    static const HelpScene scenes[] = {ballRoute(), funnel(), closedTops(), bins(), hold()};
    return scenes[static_cast<int>(picture)];
}
