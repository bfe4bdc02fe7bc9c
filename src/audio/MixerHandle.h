#pragma once
// Owning handles of SDL_mixer objects, freed with the mixer's own functions.
// They must be let go while the audio device is still open.
#include <SDL_mixer.h>

#include <memory>

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkFree>;
using MusicHandle = std::unique_ptr<Mix_Music, MusicFree>;
