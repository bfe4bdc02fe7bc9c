#pragma once
// A checksum of every composed frame, kept in a file: a long run of the game
// can then prove that a change left every frame exactly as it was.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// CRC-32 of the frame's pixels, row by row (the padding at a row's end left out).
std::uint32_t frameChecksum(const SDL_Surface* frame);

class FrameChecksums {
public:
    // From now on each frame is compared with the next line of the file.
    bool check(const std::string& path, std::string& error);
    // From now on each frame's checksum is kept, to be written by finish.
    void write(const std::string& path);
    bool active() const { return !path_.empty(); }

    // "" when the frame is as expected (or being written); otherwise why not.
    std::string frameComposed(const SDL_Surface* frame);
    // At the end of the run: "" when the file was matched to its last line
    // (or written); otherwise why not.
    std::string finish();

private:
    std::string path_;
    bool writing_ = false;
    std::vector<std::uint32_t> expected_;
    std::vector<std::uint32_t> seen_;
};
