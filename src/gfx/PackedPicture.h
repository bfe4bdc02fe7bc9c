#pragma once
// Packed pictures: gzip streams named "*.vrn", unpacked once at start-up to
// a plain file beside them named with ".un" added.

// Writes the uncompressed content of the packed file at path to path + ".un".
// A missing packed file still leaves an empty ".un" file; a file that is not
// gzip data is copied unchanged.
void unpackPicture(const char* path);
