/*
 * Writes generated bytes to disk, plain or gzip-packed, after creating the folders on the way.
 * Both writers replace an existing file, and a failed step prints the path and exits with code 1,
 * so a normal return means the file was written and closed.
 */
#include "AssetFiles.h"

#include <sys/stat.h>
#include <zlib.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    std::fprintf(stderr, "vorn-assetgen: %s %s\n", what.c_str(), path.c_str());
    std::exit(1);
}

}  // namespace

void makeParentFolders(const std::string& path) {
    // Starting at index 1 skips a leading slash, which would give an empty folder name. For
    // "a/b/c.png" this creates a and then a/b.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) fail("cannot create", folder);
    }
}

void writeFile(const std::string& path, const Bytes& bytes) {
    makeParentFolders(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fail("cannot write", path);
    const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
    // Closing comes first in the test so that it happens even after a short write; it also
    // flushes, so it can be the step that reports a full disk.
    if (std::fclose(file) != 0 || !written) fail("cannot write", path);
}

void writeGzipFile(const std::string& path, const Bytes& bytes) {
    makeParentFolders(path);
    // gzopen writes a header with a zero time stamp and no file name.
    gzFile file = gzopen(path.c_str(), "wb9");
    if (file == nullptr) fail("cannot write", path);
    const bool written = bytes.empty() || gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                                              static_cast<int>(bytes.size());
    if (gzclose(file) != Z_OK || !written) fail("cannot write", path);
}
