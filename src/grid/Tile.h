#pragma once
#include "board/Tracks.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <array>
#include <cstdint>

using TileKind = std::int32_t;

// Kinds 0..6 are path tiles.
constexpr TileKind FirstPathKind = 0;
constexpr TileKind DeadTile = 7;
// An empty cell is 1337 everywhere in the game, never 8.
constexpr TileKind EmptySlot = 1337;

constexpr int TilePictureCount = 8;
// One set of tile pictures shared by every tile: entry k draws kind k.
using TilePictures = SurfaceHandles<TilePictureCount>;

constexpr bool isPathKind(TileKind kind) { return kind >= FirstPathKind && kind < PathKindCount; }

// What a tile's kind may be: a path kind, a dead tile, or an empty slot.
constexpr bool isTileKind(TileKind kind) { return (kind >= FirstPathKind && kind <= DeadTile) || kind == EmptySlot; }

// The path kinds by their tracks (board/Tracks.h).
constexpr TileKind ShaftKind = 0;
constexpr TileKind FunnelKind = 1;
constexpr TileKind TopToRightKind = 3;
constexpr TileKind TopToLeftKind = 4;

// The path kinds whose top edge is a wall: the straight corridor and the two
// side-to-bottom bends.
constexpr TileKind CorridorKind = 2;
constexpr TileKind LeftBendDownKind = 5;
constexpr TileKind RightBendDownKind = 6;
constexpr bool hasClosedTop(TileKind kind) {
    return kind == CorridorKind || kind == LeftBendDownKind || kind == RightBendDownKind;
}
// The kinds under a column's exit that keep its balls from being let go:
// a closed top, or a dead tile.
constexpr bool closesRelease(TileKind kind) { return hasClosedTop(kind) || kind == DeadTile; }

class TileGrid;

// One cell of the grid. Tiles never move; sliding moves kinds between cells.
class Tile {
public:
    TileKind kind() const { return kind_; }
    void setKind(TileKind kind) { kind_ = kind; }
    // Takes the cell's index and its offset from the grid's origin.
    void place(int index, const TileGrid& grid);
    struct Position {
        int x;
        int y;
    };
    Position position() const { return {x, y}; }
    void draw(const TilePictures& pictures, SDL_Surface* target, int originX, int originY) const;

    // Kept in the tile's record, never read: a tile's cell is its place in the grid.
    std::int32_t index = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

private:
    TileKind kind_ = 0;
};
