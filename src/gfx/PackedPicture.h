#pragma once
// Packed pictures: gzip streams named "*.vrn", unpacked once at start-up to
// a plain file beside them named with ".un" added.
#include <cstdint>
#include <string>
#include <vector>

// The most an unpacked file may hold; the largest real one is far below.
constexpr std::int64_t MostUnpackedBytes = std::int64_t{64} << 20;

// Writes the uncompressed content of the packed file at path to path + ".un",
// whole or not at all. A missing packed file still leaves an empty ".un"
// file; a file that is not gzip data is copied unchanged. Unpacking stops at
// MostUnpackedBytes. An existing ".un" (even a symbolic link) is replaced,
// never written through. A ".un" that cannot be written is told of by
// finishUnpacking, in one line for all of them.
void unpackPicture(const char* path);

// Starts unpackPicture for every path on helper threads, one a core, and
// returns at once: the story pictures are most of the start-up's work, done
// while SDL starts. finishUnpacking unpacks what is left alongside them,
// returns when every file is written, and tells in one line of the files
// that could not be.
void startUnpacking(std::vector<std::string> paths);
void finishUnpacking();
