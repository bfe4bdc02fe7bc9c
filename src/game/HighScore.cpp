#include "game/HighScore.h"

#include "platform/TextSpaces.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* HighScorePath = "highscore.vrn";
constexpr const char* TempSuffix = ".XXXXXX";
constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t NewFileMode = 0666;
constexpr std::size_t MostDigitsRead = 32;

// A plain run of decimal digits that fits an int, or 0. White space around
// the number is allowed, as a hand-edited file may end in a line break.
int parseScore(const std::string& stored) {
    const std::string text = trimSpaces(stored);
    if (text.empty() || text.size() > MostDigitsRead) return 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

// At most the digits and a line break; a longer file is no score the game
// wrote, whatever its first bytes say, and reads as nothing.
std::string readStoredText() {
    constexpr std::size_t MostBytesRead = MostDigitsRead + 1;
    std::FILE* file = std::fopen(HighScorePath, "r");
    if (file == nullptr) return {};
    char buffer[MostBytesRead + 1] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return got > MostBytesRead ? std::string() : std::string(buffer, got);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Where the score is really written: a symbolic link is followed (also one
// whose file does not exist yet), so that the link stays a link.
std::string resolvedScorePath() {
    char resolved[PATH_MAX];
    if (realpath(HighScorePath, resolved) != nullptr) return resolved;
    char target[PATH_MAX];
    const ssize_t length = readlink(HighScorePath, target, sizeof target - 1);
    if (length <= 0) return HighScorePath;
    target[length] = '\0';
    const std::string linked = target;
    const std::string folder = folderOf(linked);
    if (realpath(folder.c_str(), resolved) == nullptr) return linked;
    return std::string(resolved) + "/" + linked.substr(linked.rfind('/') + 1);
}

// Read-only by its mode bits, as root may write any file; or by the
// permission check for everyone else.
bool readOnly(const std::string& path, const struct stat& status) {
    if ((status.st_mode & WriteBits) == 0) return true;
    return access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

// The mode a new file gets from the umask, as the game's files always had.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return NewFileMode & ~mask;
}

bool writeDigits(int descriptor, int score) {
    char digits[MostDigitsRead];
    const int length = std::snprintf(digits, sizeof digits, "%i", score);
    return length > 0 && write(descriptor, digits, static_cast<std::size_t>(length)) == length;
}

}  // namespace

int readHighScore() { return parseScore(readStoredText()); }

HighScoreWriter::HighScoreWriter(int score) : score_(score), target_(resolvedScorePath()) {
    struct stat status {};
    const bool exists = stat(target_.c_str(), &status) == 0;
    if (exists && readOnly(target_, status)) {
        prepared_ = ScoreWrite::ReadOnly;
        return;
    }
    // A temp file of this writer's own, in the target's folder so that the
    // rename stays within one file system.
    temp_ = target_ + TempSuffix;
    const int descriptor = mkstemp(temp_.data());
    if (descriptor < 0) {
        failure_ = errno;
        temp_.clear();
        return;
    }
    const bool written =
        fchmod(descriptor, exists ? status.st_mode & 07777 : newFileMode()) == 0 && writeDigits(descriptor, score);
    if (close(descriptor) != 0 || !written) {
        fail();
        return;
    }
    prepared_ = ScoreWrite::Written;
}

HighScoreWriter::~HighScoreWriter() { dropTemp(); }

void HighScoreWriter::fail() {
    failure_ = errno;
    dropTemp();
}

void HighScoreWriter::dropTemp() {
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
}

ScoreWrite HighScoreWriter::finish() {
    if (prepared_ != ScoreWrite::Written) return prepared_;
    if (score_ <= readHighScore()) {
        dropTemp();
        return ScoreWrite::NotBetter;
    }
    if (rename(temp_.c_str(), target_.c_str()) != 0) {
        fail();
        return ScoreWrite::Failed;
    }
    temp_.clear();
    return ScoreWrite::Written;
}

ScoreWrite recordHighScore(int score) {
    if (score <= readHighScore()) return ScoreWrite::NotBetter;
    // Written beside the old file and renamed over it, so that a failed
    // write never loses the best score.
    HighScoreWriter writer(score);
    const ScoreWrite result = writer.finish();
    if (result == ScoreWrite::ReadOnly) {
        std::fprintf(stderr, "vorn: %s is read-only; the best score %i was not kept\n", HighScorePath, score);
    } else if (result == ScoreWrite::Failed) {
        std::fprintf(stderr, "vorn: the best score %i was not kept in %s: %s\n", score, HighScorePath,
                     std::strerror(writer.failure()));
    }
    return result;
}
