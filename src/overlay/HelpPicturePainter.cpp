#include "overlay/HelpPicturePainter.h"

#include "base/Singletons.h"
#include "board/Geometry.h"
#include "game/Game.h"
#include "grid/Tile.h"
#include "overlay/MarkPainter.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"

#include <cstdlib>
#include <vector>

namespace {

// A route is a dot of DotSize pixels every DotStep pixels, and an arrowhead
// of ArrowSize at its end; each stands on a dark halo, so that it reads
// over the bright tracks.
constexpr int DotSize = 2;
constexpr int DotStep = 5;
constexpr int ArrowSize = 6;
constexpr int ArrowHalo = 3;
constexpr int HaloLevel = 48;
// A stopped column's cross, over the tile's closed top.
constexpr int StopSize = 9;
// A tile off the route goes this far towards the shade.
constexpr int DimLevel = 34;
// A stretch of board is framed a pixel outside it, faintly, in the neon.
constexpr int BoardFrameLevel = 40;

void blitPart(SDL_Surface* picture, Rect source, SDL_Surface* target, int x, int y) {
    if (picture == nullptr || target == nullptr) return;
    Rect place = makeRect(x, y, source.w, source.h);
    SDL_BlitSurface(picture, asSdlRect(&source), target, asSdlRect(&place));
}

// The board's back, then its backdrop over it, as the game draws them.
void drawSlice(SDL_Surface* target, const SceneSlice& slice, int left, int top) {
    const Game& g = game();
    const Rect source = makeRect(slice.source.x, slice.source.y, slice.source.w, slice.source.h);
    for (const SurfaceHandle* picture : {&g.backPicture, &g.backdropPicture})
        blitPart(picture->get(), source, target, left + slice.x, top + slice.y);
}

// An empty slot shows the grid under the tiles, as on the board.
void drawTile(SDL_Surface* target, const SceneTile& tile, int left, int top) {
    const TileGrid& grid = game().tileGrid;
    const Rect cell = makeRect(0, 0, CellSize, CellSize);
    SDL_Surface* picture = nullptr;
    if (tile.kind == EmptySlot) picture = grid.gridPicture.get();
    else if (isTileKind(tile.kind)) picture = grid.pictures[static_cast<std::size_t>(tile.kind)].get();
    blitPart(picture, cell, target, left + tile.x, top + tile.y);
    if (!tile.dim) return;
    MarkPainter painter(target);
    painter.fill(makeRect(left + tile.x, top + tile.y, CellSize, CellSize), overlaycolour::Shade, DimLevel);
}

void frameBoards(SDL_Surface* target, const HelpScene& scene, int left, int top) {
    MarkPainter painter(target);
    for (const ScreenBox& board : scene.boards)
        painter.outline(makeRect(left + board.x - 1, top + board.y - 1, board.w + 2, board.h + 2), overlaycolour::Frame,
                        BoardFrameLevel);
}

void drawCaption(SDL_Surface* target, const SceneCaption& caption, int left, int top) {
    int y = top + caption.y;
    drawOverlayText(target, left + caption.x, y, caption.title, overlaycolour::Lit, FontStyle::Bold);
    y += overlayLineHeight(FontStyle::Bold);
    for (const std::string& line : wrapOverlayText(caption.text, caption.width)) {
        drawOverlayText(target, left + caption.x, y, line, overlaycolour::Text);
        y += overlayLineHeight();
    }
}

void drawBall(SDL_Surface* target, const SceneBall& ball, int left, int top) {
    const BallPictures& pictures = game().ballRelease.ballPictures();
    if (ball.kind < 0 || ball.kind >= BallKindCount) return;
    blitPart(pictures[static_cast<std::size_t>(ball.kind)].get(), makeRect(0, 0, BallSize, BallSize), target,
             left + ball.x, top + ball.y);
}

int sign(int value) { return (value > 0) - (value < 0); }

// The points a route marks: a dot every DotStep pixels along its segments.
std::vector<ScenePoint> routeDots(const SceneRoute& route) {
    std::vector<ScenePoint> dots;
    int travelled = 0;
    for (std::size_t i = 1; i < route.points.size(); ++i) {
        const ScenePoint from = route.points[i - 1];
        const ScenePoint to = route.points[i];
        const int dx = sign(to.x - from.x);
        const int dy = sign(to.y - from.y);
        const int length = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        for (int step = 0; step < length; ++step, ++travelled) {
            if (travelled % DotStep == 0) dots.push_back({from.x + dx * step, from.y + dy * step});
        }
    }
    return dots;
}

// A "v" two pixels thick with its point on the route's end, opening back
// along the last segment.
std::vector<ScenePoint> arrowPixels(const SceneRoute& route) {
    std::vector<ScenePoint> pixels;
    if (route.points.size() < 2) return pixels;
    const ScenePoint tip = route.points.back();
    const ScenePoint before = route.points[route.points.size() - 2];
    const int dx = sign(tip.x - before.x);
    const int dy = sign(tip.y - before.y);
    for (int back = 0; back < ArrowSize; ++back) {
        for (int thick = 0; thick < 2; ++thick) {
            const int x = tip.x - dx * (back + thick);
            const int y = tip.y - dy * (back + thick);
            pixels.push_back({x + dy * back, y + dx * back});
            pixels.push_back({x - dy * back, y - dx * back});
        }
    }
    return pixels;
}

void paintRoute(MarkPainter& painter, const SceneRoute& route, int left, int top) {
    const std::vector<ScenePoint> dots = routeDots(route);
    const std::vector<ScenePoint> arrow = arrowPixels(route);
    for (const ScenePoint& dot : dots)
        painter.fill(makeRect(left + dot.x - DotSize, top + dot.y - DotSize, 2 * DotSize, 2 * DotSize),
                     overlaycolour::Shade, HaloLevel);
    for (const ScenePoint& pixel : arrow)
        painter.fill(makeRect(left + pixel.x - 1, top + pixel.y - 1, ArrowHalo, ArrowHalo), overlaycolour::Shade,
                     HaloLevel);
    for (const ScenePoint& dot : dots)
        painter.fill(makeRect(left + dot.x - DotSize / 2, top + dot.y - DotSize / 2, DotSize, DotSize), route.colour,
                     SolidLevel);
    for (const ScenePoint& pixel : arrow) painter.pixel(left + pixel.x, top + pixel.y, route.colour, SolidLevel);
}

void paintMarks(SDL_Surface* target, const HelpScene& scene, int left, int top) {
    MarkPainter painter(target);
    if (!painter.usable()) return;
    for (const SceneRoute& route : scene.routes) paintRoute(painter, route, left, top);
    for (const ScenePoint& stop : scene.stops) {
        const Rect square = makeRect(left + stop.x - StopSize / 2, top + stop.y - StopSize / 2, StopSize, StopSize);
        painter.cross(square, overlaycolour::Warning, SolidLevel);
    }
}

}  // namespace

// Drawn as the board is: its frame and back, the tiles, then what moves
// over them; the tags and words last, over everything.
void paintHelpPicture(SDL_Surface* presented, HelpPicture picture, int left, int top) {
    const HelpScene& scene = helpScene(picture);
    frameBoards(presented, scene, left, top);
    for (const SceneSlice& slice : scene.slices) drawSlice(presented, slice, left, top);
    for (const SceneTile& tile : scene.tiles) drawTile(presented, tile, left, top);
    paintMarks(presented, scene, left, top);
    for (const SceneBall& ball : scene.balls) drawBall(presented, ball, left, top);
    for (const SceneTag& tag : scene.tags)
        paintWordTag(presented, left + tag.centre.x, top + tag.centre.y, tag.word, tag.colour);
    for (const SceneCaption& caption : scene.captions) drawCaption(presented, caption, left, top);
}
