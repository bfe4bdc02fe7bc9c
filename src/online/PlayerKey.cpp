/*
 * Keeps the player's key in a one-line file. The writer ends the key with a newline and the reader
 * takes the first line without it; an empty result with no problem set means only that the file is
 * not there.
 */
#include "online/PlayerKey.h"

#include "platform/PlainFile.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// Far longer than any key the server hands out; a longer line is no key.
constexpr std::size_t LongestKey = 256;

struct StreamClose {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

bool keyCharacter(char c) { return c > ' ' && c <= '~'; }

}  // namespace

std::string readPlayerKey(const std::string& path, std::string& problem) {
    problem.clear();
    const std::unique_ptr<std::FILE, StreamClose> stream(openPlainStream(path));
    if (!stream) {
        if (errno != ENOENT) problem = path + " cannot be read";
        return "";
    }
    // Takes up to 257 bytes, one more than LongestKey, so an overlong line is seen as too long. A
    // 256-character key ending in \r\n still passes, because its \r is dropped before the length
    // is checked.
    char buffer[LongestKey + 2] = {};
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, stream.get());
    std::string line(buffer, read);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.size() > LongestKey || !std::all_of(line.begin(), line.end(), keyCharacter)) {
        problem = path + " holds no player's key (one line, the key alone)";
        return "";
    }
    return line;
}

bool writePlayerKey(const std::string& path, const std::string& key, std::string& problem) {
    return replaceFileWhole(path, key + "\n", problem, PrivateFileMode);
}
