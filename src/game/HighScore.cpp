#include "game/HighScore.h"

#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/TextSpaces.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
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

// A file there that the game could not read (or that is far too long to be
// a score): the player's, never written over. A folder in its place makes
// the write fail on its own.
bool unreadableScore() {
    const TextFileState stored = readTextFile(HighScorePath, MostDigitsRead + 1).state;
    std::error_code ignored;
    if (stored == TextFileState::Refused) return !std::filesystem::is_directory(HighScorePath, ignored);
    return stored == TextFileState::Unreadable;
}

}  // namespace

int readHighScore() { return parseScore(readStoredText()); }

HighScoreWriter::HighScoreWriter(int score) : score_(score) {
    if (unreadableScore()) {
        prepared_ = ScoreWrite::Unreadable;
        return;
    }
    if (readOnlyFile(HighScorePath)) {
        prepared_ = ScoreWrite::ReadOnly;
        return;
    }
    // A new file gets its mode from the umask, as the game's files always
    // had; a link in the file's place is replaced, never written through.
    file_.emplace(HighScorePath, AnyoneFileMode);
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
    if (result == ScoreWrite::Unreadable) {
        printMessage(std::string(HighScorePath) + " could not be read, so it is not written over; the best score " +
                     std::to_string(score) + " was not kept");
    } else if (result == ScoreWrite::ReadOnly) {
        printMessage(std::string(HighScorePath) + " is read-only; the best score " + std::to_string(score) +
                     " was not kept");
    } else if (result == ScoreWrite::Failed) {
        printMessage("the best score " + std::to_string(score) + " was not kept in " + HighScorePath + ": " +
                     std::strerror(writer.failure()));
    }
    return result;
}
