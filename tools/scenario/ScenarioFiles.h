#pragma once
// The files side of a scenario: the scratch copy of the asset tree it runs
// in, and the small files a script prepares and checks there.
#include <string>

// Makes a fresh folder under /tmp and copies the asset tree at dataDirectory
// (its sprites and sound folders, nothing else) into it. On failure returns false and error says why.
bool makeScratchCopy(const std::string& dataDirectory, std::string& scratch, std::string& error);

// Removes a folder and everything under it; failures are ignored, since this
// runs while the process is ending.
void removeTree(const std::string& folder);

std::string currentDirectory();

// Files named relative to the working directory, with '/' separators.
bool fileExists(const std::string& name);
bool readWholeFile(const std::string& name, std::string& bytes);
// Creates the folders leading to the file when they are missing.
bool writeWholeFile(const std::string& name, const std::string& bytes, std::string& error);
// An absent file is not an error.
void removeFileIfPresent(const std::string& name);

// "ac60" <-> the bytes 0xAC 0x60. Decoding takes either case and fails on an
// odd length or a character that is not a hex digit.
bool decodeHex(const std::string& hex, std::string& bytes);
std::string encodeHex(const std::string& bytes);
