// The board's pictures are its walls: balls read black as wall and every
// other colour as track, in the 16-bit back buffer and under the grid cursor.
// These tests draw the generated pictures as the game draws them and check,
// pixel by pixel, that every track and every wall lies where the board's
// geometry puts it.
#include "TestSupport.h"
#include "board/Tracks.h"
#include "gfx/PixelEffects.h"
#include "gfx/Pixels.h"
#include "gfx/Rect.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int BackBufferDepth = 16;

// The grid cursor: a 55 x 55 square 4 pixels into its cell, tinted on its
// bright pixels.
constexpr int CursorInset = 4;
constexpr int CursorSize = 55;
constexpr int CursorRed = 20;
constexpr int CursorGreen = 20;
constexpr int CursorBlue = -80;

struct TileCase {
    int kind;
    const char* picture;
};

std::ostream& operator<<(std::ostream& out, const TileCase& tile) { return out << "kind " << tile.kind; }

// Each path kind's picture; the board's track table says where its track is
// and that everything else is wall.
const std::vector<TileCase>& tileCases() {
    static const std::vector<TileCase> cases = {
        {0, "sprites/squares/1.bmp"}, {1, "sprites/squares/2.bmp"}, {2, "sprites/squares/3.bmp"},
        {3, "sprites/squares/4.bmp"}, {4, "sprites/squares/5.bmp"}, {5, "sprites/squares/6.bmp"},
        {6, "sprites/squares/7.bmp"},
    };
    return cases;
}

// Whether any tile kind has track at this local pixel.
bool trackOfAnyKind(int x, int y) {
    for (int kind = 0; kind < PathKindCount; ++kind) {
        if (isKindTrack(kind, x, y)) return true;
    }
    return false;
}

// A picture as the game loads it: the file's own format, pure green as key.
struct Picture {
    explicit Picture(const std::string& relative, bool keyed = true)
        : surface(SDL_LoadBMP(dataPath(relative).c_str())) {
        if (surface != nullptr && keyed) {
            SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 0, 255, 0));
        }
    }
    SurfaceHandle surface;
};

// The game's back buffer: 16 bits per pixel, cleared to black each frame.
struct BackBuffer {
    BackBuffer()
        : surface(SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, BackBufferDepth, 0, 0, 0, 0)) {
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }

    void draw(const Picture& picture, int x, int y) {
        ASSERT_NE(picture.surface, nullptr);
        Rect at = makeRect(x, y, 0, 0);
        SDL_BlitSurface(picture.surface.get(), nullptr, surface.get(), asSdlRect(&at));
    }

    void tintCursor(int cellLeft, int cellTop) {
        tintBrightPixels(surface.get(), makeRect(cellLeft + CursorInset, cellTop + CursorInset, CursorSize, CursorSize),
                         CursorRed, CursorGreen, CursorBlue);
    }

    // How the balls read a pixel: all three components 0 is a wall.
    bool isTrack(int x, int y) const {
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(getPixel(surface.get(), x, y), surface->format, &r, &g, &b);
        return r != 0 || g != 0 || b != 0;
    }

    SurfaceHandle surface;
};

// Counts pixels of a rectangle that are not what they should be, and names
// the first few so a failure says where to look.
class Mismatches {
public:
    void check(bool wanted, bool found, int x, int y) {
        if (wanted == found) return;
        ++count_;
        constexpr int Named = 5;
        if (count_ <= Named) where_ += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
    int count() const { return count_; }
    const std::string& where() const { return where_; }

private:
    int count_ = 0;
    std::string where_;
};

void expectTrackEverywhere(const BackBuffer& buffer, int left, int top, int right, int bottom,
                           const std::string& what) {
    Mismatches walls;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) walls.check(true, buffer.isTrack(x, y), x, y);
    }
    EXPECT_EQ(walls.count(), 0) << what << ": wall pixels at" << walls.where();
}

void expectWallEverywhere(const BackBuffer& buffer, int left, int top, int right, int bottom, const std::string& what) {
    Mismatches tracks;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) tracks.check(false, buffer.isTrack(x, y), x, y);
    }
    EXPECT_EQ(tracks.count(), 0) << what << ": track pixels at" << tracks.where();
}

// The frame as far as the balls see it outside the tiles: the two
// background pictures, then the grid picture, then the overlay over it.
void drawBoardWithoutTiles(BackBuffer& buffer) {
    const Picture back("sprites/back.bmp", false);
    const Picture backdrop("sprites/backdrop.bmp");
    const Picture grid("sprites/grid.bmp");
    const Picture overlay("sprites/grido.bmp");
    buffer.draw(back, 0, 0);
    buffer.draw(backdrop, 0, 0);
    buffer.draw(grid, GridOriginX, GridOriginY);
    buffer.draw(overlay, GridOriginX, GridOriginY);
}

class TilePicture : public testing::TestWithParam<TileCase> {};

void expectTileGeometry(const TileCase& tile, bool underCursor) {
    BackBuffer buffer;
    const Picture picture(tile.picture);
    buffer.draw(picture, GridOriginX, GridOriginY);
    if (underCursor) buffer.tintCursor(GridOriginX, GridOriginY);
    Mismatches wrong;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x)
            wrong.check(isKindTrack(tile.kind, x, y), buffer.isTrack(GridOriginX + x, GridOriginY + y), x, y);
    }
    EXPECT_EQ(wrong.count(), 0) << tile.picture << (underCursor ? " under the cursor" : "")
                                << ": pixels off the table at" << wrong.where();
}

TEST_P(TilePicture, TrackAndWallsFollowTheTable) { expectTileGeometry(GetParam(), false); }

TEST_P(TilePicture, CursorTintKeepsTrackAndWalls) { expectTileGeometry(GetParam(), true); }

TEST_P(TilePicture, IsAFullCell) {
    const Picture picture(GetParam().picture);
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_EQ(picture.surface->w, CellSize);
    EXPECT_EQ(picture.surface->h, CellSize);
}

INSTANTIATE_TEST_SUITE_P(EveryPathKind, TilePicture, testing::ValuesIn(tileCases()));

TEST(DeadTilePicture, IsTrackAllOverSoBallsFallIn) {
    for (const bool underCursor : {false, true}) {
        BackBuffer buffer;
        const Picture dead("sprites/squares/dead.bmp");
        buffer.draw(dead, GridOriginX, GridOriginY);
        if (underCursor) buffer.tintCursor(GridOriginX, GridOriginY);
        expectTrackEverywhere(buffer, GridOriginX, GridOriginY, GridOriginX + TileLast, GridOriginY + TileLast,
                              underCursor ? "dead tile under the cursor" : "dead tile");
    }
}

TEST(GridPicture, IsTrackOnTheWholeCellArea) {
    BackBuffer buffer;
    const Picture grid("sprites/grid.bmp");
    buffer.draw(grid, GridOriginX, GridOriginY);
    expectTrackEverywhere(buffer, GridOriginX, GridOriginY, GridRight, GridBottom, "grid");
}

TEST(GridPicture, StaysTrackUnderTheCursorInEveryCell) {
    BackBuffer buffer;
    const Picture grid("sprites/grid.bmp");
    buffer.draw(grid, GridOriginX, GridOriginY);
    // The cursor squares of different cells do not overlap: tint them all.
    for (int cell = 0; cell < CellCount; ++cell) {
        buffer.tintCursor(GridOriginX + CellSize * (cell % GridColumns), GridOriginY + CellSize * (cell / GridColumns));
    }
    expectTrackEverywhere(buffer, GridOriginX, GridOriginY, GridRight, GridBottom, "grid under the cursor");
}

TEST(GridOverlay, HoldsOnlyGreenAndBlackAndNeverCoversATrack) {
    const Picture overlay("sprites/grido.bmp", false);
    ASSERT_NE(overlay.surface, nullptr);
    ASSERT_EQ(overlay.surface->w, CellSize * GridColumns);
    ASSERT_EQ(overlay.surface->h, CellSize * GridRows);
    Mismatches otherColours;
    Mismatches blackOnTrack;
    for (int y = 0; y < overlay.surface->h; ++y) {
        for (int x = 0; x < overlay.surface->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(getPixel(overlay.surface.get(), x, y), overlay.surface->format, &r, &g, &b);
            const bool green = r == 0 && g == 255 && b == 0;
            const bool black = r == 0 && g == 0 && b == 0;
            otherColours.check(true, green || black, x, y);
            if (black) blackOnTrack.check(false, trackOfAnyKind(x % CellSize, y % CellSize), x, y);
        }
    }
    EXPECT_EQ(otherColours.count(), 0) << "neither green nor black at" << otherColours.where();
    EXPECT_EQ(blackOnTrack.count(), 0) << "black over a shaft or corridor at" << blackOnTrack.where();
}

TEST(BoardFrame, EmptyCellsAreTrackWithTheOverlayDrawn) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    expectTrackEverywhere(buffer, GridOriginX, GridOriginY, GridRight, GridBottom, "empty grid with overlay");
}

TEST(BoardFrame, ReleaseChutesAreTrackWithWallsBeside) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    for (int k = 0; k < ReleaseColumns; ++k) {
        const int left = columnBallX(k);
        const std::string column = "column " + std::to_string(k);
        expectTrackEverywhere(buffer, left, 0, left + BallSize - 1, GridOriginY - 1, column + " chute");
        expectWallEverywhere(buffer, left - 1, 0, left - 1, GridOriginY - 1, column + " left wall");
        expectWallEverywhere(buffer, left + BallSize, 0, left + BallSize, GridOriginY - 1, column + " right wall");
    }
}

TEST(BoardFrame, WallsFlankTheGridAtEveryRow) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    expectWallEverywhere(buffer, GridOriginX - 1, GridOriginY, GridOriginX - 1, GridBottom, "left of the grid");
    expectWallEverywhere(buffer, GridRight + 1, GridOriginY, GridRight + 1, GridBottom, "right of the grid");
}

TEST(BoardFrame, BallsFallOnBelowTheGridIntoBinsAndDrain) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    expectTrackEverywhere(buffer, GridOriginX, GridBottom + 1, GridRight, FallZoneBottom, "below the grid");
}

TEST(BoardFrame, BackgroundAloneAlreadyHoldsTheWallsAndTracks) {
    BackBuffer buffer;
    const Picture back("sprites/back.bmp", false);
    buffer.draw(back, 0, 0);
    for (int k = 0; k < ReleaseColumns; ++k) {
        const int left = columnBallX(k);
        expectTrackEverywhere(buffer, left, 0, left + BallSize - 1, GridOriginY - 1, "chute in the background");
        expectWallEverywhere(buffer, left - 1, 0, left - 1, GridOriginY - 1, "chute wall in the background");
        expectWallEverywhere(buffer, left + BallSize, 0, left + BallSize, GridOriginY - 1,
                             "chute wall in the background");
    }
    expectWallEverywhere(buffer, GridOriginX - 1, GridOriginY, GridOriginX - 1, GridBottom,
                         "left of the grid in the background");
    expectWallEverywhere(buffer, GridRight + 1, GridOriginY, GridRight + 1, GridBottom,
                         "right of the grid in the background");
    expectTrackEverywhere(buffer, GridOriginX, GridBottom + 1, GridRight, FallZoneBottom,
                          "below the grid in the background");
}

}  // namespace
