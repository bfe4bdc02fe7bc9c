// A packed picture (".vrn") as the game unpacks it at start-up: whatever
// the file holds, the unpacked file is there afterwards and never larger
// than the unpacking limit; a file that is not gzip data is copied as it is.
#include "FuzzSupport.h"

#include "gfx/PackedPicture.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* PackedName = "picture.vrn";
constexpr const char* UnpackedName = "picture.vrn.un";
constexpr std::uint8_t GzipMagic[] = {0x1f, 0x8b};

bool startsAsGzip(const std::uint8_t* data, std::size_t size) {
    return size >= sizeof GzipMagic && data[0] == GzipMagic[0] && data[1] == GzipMagic[1];
}

std::string unpackedText() {
    std::ifstream file(UnpackedName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(PackedName, data, size);
    unpackPicture(PackedName);
    struct stat status {};
    require(lstat(UnpackedName, &status) == 0 && S_ISREG(status.st_mode), "the unpacked file is a plain file");
    require(status.st_size <= MostUnpackedBytes, "the unpacked file stays within the limit");
    if (!startsAsGzip(data, size))
        require(unpackedText() == std::string(reinterpret_cast<const char*>(data), size), "other data is copied");
    std::remove(UnpackedName);
    return 0;
}
