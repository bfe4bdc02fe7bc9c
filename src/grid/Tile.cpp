/*
 * A tile copies its offset from the grid's table by cell index, and draws its kind's picture at
 * that offset from the origin it is given.
 */
#include "grid/Tile.h"

#include "gfx/Picture.h"
#include "grid/TileGrid.h"

void Tile::place(int cellIndex, const TileGrid& grid) {
    index = cellIndex;
    x = grid.tilePos[static_cast<std::size_t>(cellIndex)].x;
    y = grid.tilePos[static_cast<std::size_t>(cellIndex)].y;
}

void Tile::draw(const TilePictures& pictures, SDL_Surface* target, int originX, int originY) const {
    // Kind 7, the dead tile, still has a picture; 1337 is turned away here before it could index
    // the array.
    if (kind_ < FirstPathKind || kind_ >= TilePictureCount) return;  // an empty slot draws nothing
    drawPicture(pictures[static_cast<std::size_t>(kind_)].get(), target, originX + x, originY + y);
}
