#pragma once
// The files side of a scenario: the scratch copy of the asset tree it runs
// in, and the small files a script prepares and checks there.
#include <string>
#include <vector>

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

// A script's lines, with the carriage returns of DOS line ends taken off.
bool readScriptLines(const std::string& path, std::vector<std::string>& lines);

// A script's path made absolute against the folder the runner was started
// in, without "." or "..".
std::string absoluteScriptPath(const std::string& name, const std::string& launchDirectory);

// file as named from the folder of script (file itself when absolute).
std::string siblingPath(const std::string& script, const std::string& file);

// Whether both paths name one existing file, through links too.
bool sameFile(const std::string& one, const std::string& other);
