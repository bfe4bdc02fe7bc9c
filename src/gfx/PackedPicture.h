#pragma once
// Packed pictures: gzip streams named "*.vrn", unpacked once at start-up to
// a plain file beside them named with ".un" added.
#include <cstdint>
#include <string>
#include <vector>

// The most an unpacked file may hold; the largest real one is far below.
constexpr std::int64_t MostUnpackedBytes = std::int64_t{64} << 20;

// Writes the uncompressed content of the packed file at path to path + ".un".
// A missing packed file still leaves an empty ".un" file; a file that is not
// gzip data is copied unchanged. Unpacking stops at MostUnpackedBytes. An
// existing ".un" (even a symbolic link) is replaced, never written through.
void unpackPicture(const char* path);

// Starts unpackPicture for every path on helper threads, one a core, and
// returns at once: the story pictures are most of the start-up's work, done
// while SDL starts. finishUnpacking unpacks what is left alongside them and
// returns when every file is written.
void startUnpacking(std::vector<std::string> paths);
void finishUnpacking();
