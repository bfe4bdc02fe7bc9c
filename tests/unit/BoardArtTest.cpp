// The board's pictures are its walls: balls read black as wall and every
// other colour as track, in the 16-bit back buffer and under the grid cursor.
// These tests draw the generated pictures as the game draws them and check,
// pixel by pixel, that every track and every wall lies where the board's
// geometry puts it.
#include "gfx/PixelEffects.h"
#include "gfx/Pixels.h"
#include "gfx/Rect.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int ScreenWidth = 398;
constexpr int ScreenHeight = 558;
constexpr int BackBufferDepth = 16;

constexpr int GridLeft = 20;
constexpr int GridTop = 88;
constexpr int CellSize = 59;
constexpr int GridCells = 6;
constexpr int GridRight = GridLeft + CellSize * GridCells - 1;   // 373
constexpr int GridBottom = GridTop + CellSize * GridCells - 1;   // 441

// The grid cursor: a 55 x 55 square 4 pixels into its cell, tinted on its
// bright pixels.
constexpr int CursorInset = 4;
constexpr int CursorSize = 55;
constexpr int CursorRed = 20;
constexpr int CursorGreen = 20;
constexpr int CursorBlue = -80;

// Tile geometry: the shaft is a ball wide, the corridor a ball high.
constexpr int ShaftLeft = 23;
constexpr int ShaftRight = 39;
constexpr int CorridorTop = 21;
constexpr int CorridorBottom = 37;
constexpr int TileLast = CellSize - 1;

// Release columns: balls at x = 43 + 59k above the grid.
constexpr int ColumnCount = 6;
constexpr int FirstColumnX = 43;
constexpr int ColumnStep = 59;
constexpr int BallSize = 17;

// Balls leave the grid's bottom row and fall on to the bins and the drain;
// one at y 462 still probes row 479, so the track runs on well below that.
constexpr int FallZoneBottom = 490;

struct TrackRect {
    int left;
    int top;
    int right;
    int bottom;  // inclusive
};

constexpr TrackRect FullShaft{ShaftLeft, 0, ShaftRight, TileLast};
constexpr TrackRect FullCorridor{0, CorridorTop, TileLast, CorridorBottom};
constexpr TrackRect UpperShaft{ShaftLeft, 0, ShaftRight, CorridorBottom};
constexpr TrackRect LowerShaft{ShaftLeft, CorridorTop, ShaftRight, TileLast};
constexpr TrackRect RightCorridor{ShaftLeft, CorridorTop, TileLast, CorridorBottom};
constexpr TrackRect LeftCorridor{0, CorridorTop, ShaftRight, CorridorBottom};

struct TileCase {
    int kind;
    const char* picture;
    std::vector<TrackRect> track;
};

std::ostream& operator<<(std::ostream& out, const TileCase& tile) { return out << "kind " << tile.kind; }

// The board's table of track per tile kind; everything else is wall.
const std::vector<TileCase>& tileCases() {
    static const std::vector<TileCase> cases = {
        {0, "sprites/squares/1.bmp", {FullShaft}},
        {1, "sprites/squares/2.bmp", {FullShaft, FullCorridor}},
        {2, "sprites/squares/3.bmp", {FullCorridor}},
        {3, "sprites/squares/4.bmp", {UpperShaft, RightCorridor}},
        {4, "sprites/squares/5.bmp", {UpperShaft, LeftCorridor}},
        {5, "sprites/squares/6.bmp", {LeftCorridor, LowerShaft}},
        {6, "sprites/squares/7.bmp", {RightCorridor, LowerShaft}},
    };
    return cases;
}

bool inside(const TrackRect& rect, int x, int y) {
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

bool listedAsTrack(const std::vector<TrackRect>& track, int x, int y) {
    for (const TrackRect& rect : track) {
        if (inside(rect, x, y)) return true;
    }
    return false;
}

// Whether any tile kind has track at this local pixel.
bool trackOfAnyKind(int x, int y) {
    for (const TileCase& tile : tileCases()) {
        if (listedAsTrack(tile.track, x, y)) return true;
    }
    return false;
}

std::string dataPath(const std::string& relative) { return std::string(VORN_DATA_DIR) + "/" + relative; }

// A picture as the game loads it: the file's own format, pure green as key.
struct Picture {
    explicit Picture(const std::string& relative, bool keyed = true) : surface(SDL_LoadBMP(dataPath(relative).c_str())) {
        if (surface != nullptr && keyed) {
            SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 0, 255, 0));
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    SDL_Surface* surface;
};

// The game's back buffer: 16 bits per pixel, cleared to black each frame.
struct BackBuffer {
    BackBuffer() : surface(SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, BackBufferDepth, 0, 0, 0, 0)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    ~BackBuffer() { SDL_FreeSurface(surface); }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    void draw(const Picture& picture, int x, int y) {
        ASSERT_NE(picture.surface, nullptr);
        Rect at = makeRect(x, y, 0, 0);
        SDL_BlitSurface(picture.surface, nullptr, surface, asSdlRect(&at));
    }

    void tintCursor(int cellLeft, int cellTop) {
        tintBrightPixels(surface, makeRect(cellLeft + CursorInset, cellTop + CursorInset, CursorSize, CursorSize), CursorRed,
                         CursorGreen, CursorBlue);
    }

    // How the balls read a pixel: all three components 0 is a wall.
    bool isTrack(int x, int y) const {
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
        return r != 0 || g != 0 || b != 0;
    }

    SDL_Surface* surface;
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

void expectTrackEverywhere(const BackBuffer& buffer, int left, int top, int right, int bottom, const std::string& what) {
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
    buffer.draw(grid, GridLeft, GridTop);
    buffer.draw(overlay, GridLeft, GridTop);
}

class TilePicture : public testing::TestWithParam<TileCase> {};

void expectTileGeometry(const TileCase& tile, bool underCursor) {
    BackBuffer buffer;
    const Picture picture(tile.picture);
    buffer.draw(picture, GridLeft, GridTop);
    if (underCursor) buffer.tintCursor(GridLeft, GridTop);
    Mismatches wrong;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) wrong.check(listedAsTrack(tile.track, x, y), buffer.isTrack(GridLeft + x, GridTop + y), x, y);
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
        buffer.draw(dead, GridLeft, GridTop);
        if (underCursor) buffer.tintCursor(GridLeft, GridTop);
        expectTrackEverywhere(buffer, GridLeft, GridTop, GridLeft + TileLast, GridTop + TileLast,
                              underCursor ? "dead tile under the cursor" : "dead tile");
    }
}

TEST(GridPicture, IsTrackOnTheWholeCellArea) {
    BackBuffer buffer;
    const Picture grid("sprites/grid.bmp");
    buffer.draw(grid, GridLeft, GridTop);
    expectTrackEverywhere(buffer, GridLeft, GridTop, GridRight, GridBottom, "grid");
}

TEST(GridPicture, StaysTrackUnderTheCursorInEveryCell) {
    BackBuffer buffer;
    const Picture grid("sprites/grid.bmp");
    buffer.draw(grid, GridLeft, GridTop);
    // The cursor squares of different cells do not overlap: tint them all.
    for (int cell = 0; cell < GridCells * GridCells; ++cell) {
        buffer.tintCursor(GridLeft + CellSize * (cell % GridCells), GridTop + CellSize * (cell / GridCells));
    }
    expectTrackEverywhere(buffer, GridLeft, GridTop, GridRight, GridBottom, "grid under the cursor");
}

TEST(GridOverlay, HoldsOnlyGreenAndBlackAndNeverCoversATrack) {
    const Picture overlay("sprites/grido.bmp", false);
    ASSERT_NE(overlay.surface, nullptr);
    ASSERT_EQ(overlay.surface->w, CellSize * GridCells);
    ASSERT_EQ(overlay.surface->h, CellSize * GridCells);
    Mismatches otherColours;
    Mismatches blackOnTrack;
    for (int y = 0; y < overlay.surface->h; ++y) {
        for (int x = 0; x < overlay.surface->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(getPixel(overlay.surface, x, y), overlay.surface->format, &r, &g, &b);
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
    expectTrackEverywhere(buffer, GridLeft, GridTop, GridRight, GridBottom, "empty grid with overlay");
}

TEST(BoardFrame, ReleaseChutesAreTrackWithWallsBeside) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    for (int k = 0; k < ColumnCount; ++k) {
        const int left = FirstColumnX + ColumnStep * k;
        const std::string column = "column " + std::to_string(k);
        expectTrackEverywhere(buffer, left, 0, left + BallSize - 1, GridTop - 1, column + " chute");
        expectWallEverywhere(buffer, left - 1, 0, left - 1, GridTop - 1, column + " left wall");
        expectWallEverywhere(buffer, left + BallSize, 0, left + BallSize, GridTop - 1, column + " right wall");
    }
}

TEST(BoardFrame, WallsFlankTheGridAtEveryRow) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    expectWallEverywhere(buffer, GridLeft - 1, GridTop, GridLeft - 1, GridBottom, "left of the grid");
    expectWallEverywhere(buffer, GridRight + 1, GridTop, GridRight + 1, GridBottom, "right of the grid");
}

TEST(BoardFrame, BallsFallOnBelowTheGridIntoBinsAndDrain) {
    BackBuffer buffer;
    drawBoardWithoutTiles(buffer);
    expectTrackEverywhere(buffer, GridLeft, GridBottom + 1, GridRight, FallZoneBottom, "below the grid");
}

TEST(BoardFrame, BackgroundAloneAlreadyHoldsTheWallsAndTracks) {
    BackBuffer buffer;
    const Picture back("sprites/back.bmp", false);
    buffer.draw(back, 0, 0);
    for (int k = 0; k < ColumnCount; ++k) {
        const int left = FirstColumnX + ColumnStep * k;
        expectTrackEverywhere(buffer, left, 0, left + BallSize - 1, GridTop - 1, "chute in the background");
        expectWallEverywhere(buffer, left - 1, 0, left - 1, GridTop - 1, "chute wall in the background");
        expectWallEverywhere(buffer, left + BallSize, 0, left + BallSize, GridTop - 1, "chute wall in the background");
    }
    expectWallEverywhere(buffer, GridLeft - 1, GridTop, GridLeft - 1, GridBottom, "left of the grid in the background");
    expectWallEverywhere(buffer, GridRight + 1, GridTop, GridRight + 1, GridBottom, "right of the grid in the background");
    expectTrackEverywhere(buffer, GridLeft, GridBottom + 1, GridRight, FallZoneBottom, "below the grid in the background");
}

}  // namespace
