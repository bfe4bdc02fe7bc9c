// The heaviest per-frame work of the game: the full-window flash after a round
// and the title disc. Both must fit easily in a 33 ms frame.
#include "gfx/PixelEffects.h"

#include <benchmark/benchmark.h>

namespace {

SDL_Surface* makeBoard() {
    SDL_Surface* board = SDL_CreateRGBSurface(SDL_SWSURFACE, 398, 558, 16, 0, 0, 0, 0);
    SDL_FillRect(board, nullptr, SDL_MapRGB(board->format, 90, 140, 200));
    return board;
}

void FullWindowFlash(benchmark::State& state) {
    SDL_Surface* board = makeBoard();
    int shift = 0;
    for (auto _ : state) {
        shift += 3;
        tintBrightPixels(board, makeRect(0, 0, 398, 558), shift, shift + 1, shift + 2);
    }
    SDL_FreeSurface(board);
}
BENCHMARK(FullWindowFlash)->Unit(benchmark::kMillisecond);

void TitleDisc(benchmark::State& state) {
    SDL_Surface* board = makeBoard();
    int shift = 1;
    for (auto _ : state) {
        shift += 3;
        tintDisc(board, 206, 282, 80, shift, shift + 1, shift + 2);
    }
    SDL_FreeSurface(board);
}
BENCHMARK(TitleDisc)->Unit(benchmark::kMillisecond);

}  // namespace
