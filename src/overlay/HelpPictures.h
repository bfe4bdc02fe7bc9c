#pragma once
// The help's pictures of the board: a few of the game's own tiles side by
// side, as on the board, with the balls on them and the route a ball takes
// marked over them. A picture is laid out in its own pixels, its top-left
// corner at (0, 0); the help places it on its page, and the help's painter
// draws it from the pictures the game has loaded.
#include "board/Layout.h"

#include <cstdint>
#include <vector>

enum class HelpPicture {
    BallRoute,   // down a shaft, a turn, along a corridor, down again
    Funnel,      // balls rolling into a funnel from both sides drop down it
    ClosedTops,  // the tiles a column cannot release onto
    Bins,        // the bottom row over the bins and the drain between them
    Hold,        // a column held briefly and held long
};

// A tile of the given kind (grid/Tile.h: a path kind, the dead tile, or the
// empty slot, which shows the grid under it), its corner at (x, y); a tile
// off the route is dimmed.
struct SceneTile {
    int kind;
    int x;
    int y;
    bool dim = false;
};

// A part of the board's own picture (its back and backdrop), from where it
// lies on the screen to (x, y).
struct SceneSlice {
    ScreenBox source;
    int x;
    int y;
};

// A ball of the given kind (balls/Ball.h: minus 0..3, plus 4..7), its
// corner at (x, y).
struct SceneBall {
    int kind;
    int x;
    int y;
};

struct ScenePoint {
    int x;
    int y;
};

// The way a ball's middle goes, straight from point to point, the last
// segment ending in an arrowhead; drawn as a dotted line in colour.
struct SceneRoute {
    std::vector<ScenePoint> points;
    std::uint16_t colour;
};

// A word on a small tag: a step's number, or what a part of the picture is.
struct SceneTag {
    const char* word;
    ScenePoint centre;
    std::uint16_t colour;
};

// Words beside a part of the picture, wrapped to width: a title, and what
// the part shows under it.
struct SceneCaption {
    const char* title;
    const char* text;
    int x;
    int y;
    int width;
};

struct HelpScene {
    int width = 0;
    int height = 0;
    // The stretches of board the picture shows, each framed as the board is.
    std::vector<ScreenBox> boards;
    std::vector<SceneSlice> slices;
    std::vector<SceneTile> tiles;
    std::vector<SceneRoute> routes;
    std::vector<SceneBall> balls;
    // Where a column's balls are stopped: a cross over the tile's closed top.
    std::vector<ScenePoint> stops;
    std::vector<SceneTag> tags;
    std::vector<SceneCaption> captions;
};

const HelpScene& helpScene(HelpPicture picture);
