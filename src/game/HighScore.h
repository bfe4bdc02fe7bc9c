#pragma once
// "highscore.vrn": the best total score as decimal text, no sign, no line end.
#include "platform/WholeFile.h"

#include <optional>
#include <string>

constexpr const char* HighScorePath = "highscore.vrn";

enum class ScoreWrite {
    Written,
    // The stored score is as good or better (perhaps just written by another game).
    NotBetter,
    // The player made the file read-only: it is left as it is.
    ReadOnly,
    // A file is there that could not be read: it is never written over.
    Unreadable,
    // The file could not be written or put in place; the stored score is unchanged.
    Failed,
};

// Keeps score in the file when it beats the stored one. A read-only file is
// kept as it is and a failure costs one line on standard error; the game
// plays on either way.
ScoreWrite recordHighScore(int score);

// The stored best score; anything but a plain non-negative decimal that fits
// an int (white space around it allowed, 33 bytes in all at most) counts as 0.
int readHighScore();

// One write of the best score in its two steps: the new score goes to a
// temporary file of this writer's own beside the score file, then, unless the stored score is as good by then, takes
// its place whole (platform/WholeFile.h). Apart so that tests can interleave
// two writers.
class HighScoreWriter {
public:
    // The temporary file goes with the writer when the write was not finished.
    explicit HighScoreWriter(int score);
    HighScoreWriter(const HighScoreWriter&) = delete;
    HighScoreWriter& operator=(const HighScoreWriter&) = delete;

    // Puts the new score in place unless the stored one is as good by now.
    ScoreWrite finish();
    // The errno of the step that failed.
    int failure() const { return file_ ? file_->error() : 0; }

private:
    int score_;
    std::optional<WholeFileWriter> file_;
    ScoreWrite prepared_ = ScoreWrite::Failed;
};
