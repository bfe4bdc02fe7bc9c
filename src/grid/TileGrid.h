#pragma once
#include "base/PanelInput.h"
#include "board/Direction.h"
#include "board/Geometry.h"
#include "grid/Tile.h"

#include <SDL.h>

#include <array>
#include <cstdint>

// The six by six board of sliding path tiles.
class TileGrid {
public:
    TileGrid();
    TileGrid(const TileGrid&) = delete;
    TileGrid& operator=(const TileGrid&) = delete;

    // A new random layout: E empty-slot picks, then D dead-tile picks, over
    // cells 0..34 with repetition.
    void fill(int emptyCount, int deadCount);
    Tile& tile(int index) { return tiles[static_cast<std::size_t>(index)]; }
    const Tile& tile(int index) const { return tiles[static_cast<std::size_t>(index)]; }
    // The lowest cell whose centre is less than 30 pixels away, or -1.
    int tileIndexAt(int x, int y) const;

    void moveCursor(int direction);
    void slideTile(int direction);
    void mouseMove();
    void mouseButton(ButtonAction action);

    void draw(SDL_Surface* target) const;

    struct Offset {
        std::int32_t x;
        std::int32_t y;
    };
    // The cell's top-left corner on screen, where its distance tests start.
    Offset cellCorner(int index) const;

    std::int32_t cursor = 0;
    std::array<Offset, CellCount> tilePos{};
    std::int32_t originX = GridOriginX;
    std::int32_t originY = GridOriginY;
    SurfaceHandle gridPicture;
    SurfaceHandle gridOverlay;
    std::array<Tile, CellCount> tiles{};
    std::uint8_t dragging = 0;
    std::int32_t dragKind = 0;
    std::int32_t dragSource = 0;
    TilePictures pictures;

private:
    void dragHeldTile(int mx, int my);
    void hoverCursor(int mx, int my);
};
