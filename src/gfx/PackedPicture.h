#pragma once
// Packed pictures: gzip streams named "*.vrn", unpacked once at start-up to
// a plain file beside them named with ".un" added.
#include <SDL.h>

#include <string>
#include <vector>

// Writes the uncompressed content of the packed file at path to path + ".un".
// A missing packed file still leaves an empty ".un" file; a file that is not
// gzip data is copied unchanged.
void unpackPicture(const char* path);

// unpackPicture for every path, each unpacked file then loaded as a picture
// (loadPicture), the work spread over the machine's cores: the story pictures
// are most of the start-up's work. Returns the pictures in the paths' order.
std::vector<SDL_Surface*> unpackAndLoadPictures(const std::vector<std::string>& paths);
