#pragma once
// Opening a file the game only reads (its pictures, sounds and packed
// pictures) so that nothing in its place can hold the game: a pipe, a device
// or a folder is refused at once, never waited on.
#include <cstdio>
#include <string>

// A descriptor reading path when it is a plain file (a link to one is
// followed, as the player's folder links the installed data); -1 with errno
// set otherwise.
int openPlainFile(const std::string& path);

// The same as a C stream ("rb"); nullptr when refused.
std::FILE* openPlainStream(const std::string& path);

// Whether path names a plain file, a link to one included.
bool isPlainFile(const std::string& path);
