#include "game/HighScore.h"

#include "platform/TextFiles.h"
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
constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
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
std::string readStoredText() { return readTextFile(HighScorePath, MostDigitsRead + 1).text; }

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

}  // namespace

int readHighScore() { return parseScore(readStoredText()); }

HighScoreWriter::HighScoreWriter(int score) : score_(score), target_(resolvedScorePath()) {
    struct stat status {};
    if (stat(target_.c_str(), &status) == 0 && readOnly(target_, status)) {
        prepared_ = ScoreWrite::ReadOnly;
        return;
    }
    // Beside the target, so that the rename stays within one file system; a
    // new file gets its mode from the umask, as the game's files always had.
    file_.emplace(target_, AnyoneFileMode);
    if (!file_->write(std::to_string(score))) return;
    prepared_ = ScoreWrite::Written;
}

ScoreWrite HighScoreWriter::finish() {
    if (prepared_ != ScoreWrite::Written) return prepared_;
    if (score_ <= readHighScore()) {
        // The temporary file goes now, not with the writer.
        file_.reset();
        return ScoreWrite::NotBetter;
    }
    return file_->commit() ? ScoreWrite::Written : ScoreWrite::Failed;
}

ScoreWrite recordHighScore(int score) {
    if (score <= readHighScore()) return ScoreWrite::NotBetter;
    // Written whole or not at all, so that a failed write never loses the
    // best score.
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
