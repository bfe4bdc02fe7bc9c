#include "game/HighScore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr const char* HighScorePath = "highscore.vrn";
constexpr const char* HighScoreTempPath = "highscore.vrn.tmp";
constexpr std::size_t MostDigitsRead = 32;

// A plain run of decimal digits that fits an int, or 0. White space around
// the number is allowed, as a hand-edited file may end in a line break.
int parseScore(const std::string& stored) {
    const std::size_t first = stored.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const std::string text = stored.substr(first, stored.find_last_not_of(" \t\r\n") - first + 1);
    if (text.empty() || text.size() > MostDigitsRead) return 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

std::string readStoredText() {
    std::FILE* file = std::fopen(HighScorePath, "r");
    if (file == nullptr) return {};
    char buffer[MostDigitsRead + 2] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    return std::string(buffer, got);
}

}  // namespace

int readHighScore() { return parseScore(readStoredText()); }

void recordHighScore(int score) {
    if (score <= readHighScore()) return;
    // Written beside the old file and renamed over it, so that a failed
    // write never loses the best score.
    std::FILE* file = std::fopen(HighScoreTempPath, "w");
    if (file == nullptr) return;
    const bool written = std::fprintf(file, "%i", score) > 0;
    if (std::fclose(file) != 0 || !written) {
        std::remove(HighScoreTempPath);
        return;
    }
    if (std::rename(HighScoreTempPath, HighScorePath) != 0) std::remove(HighScoreTempPath);
}
