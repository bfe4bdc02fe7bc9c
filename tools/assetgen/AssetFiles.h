#pragma once
// Writing generated files: plain bytes, and gzip-packed ".vrn" files.
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Creates every missing folder on the way to path's parent.
void makeParentFolders(const std::string& path);

// Writes bytes to path, creating folders; stops the tool on failure.
void writeFile(const std::string& path, const Bytes& bytes);

// Writes bytes gzip-compressed (RFC 1952) to path, creating folders. The
// stream carries no time stamp, so the output is the same on every run.
void writeGzipFile(const std::string& path, const Bytes& bytes);
