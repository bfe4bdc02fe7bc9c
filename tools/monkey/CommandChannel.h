#pragma once
// The guided player's only way into the game: scenario commands, carried out
// by the runner one line at a time and kept as a transcript that replays the
// same game when run as a scenario script.
#include <string>
#include <vector>

class ScriptRunner;

class Transcript {
public:
    // Consecutive `frames` or `wait` lines are joined: `frames 2` then
    // `frames 3` runs exactly as `frames 5`.
    void add(const std::string& line);
    void comment(const std::string& text);
    std::string text() const;
    std::size_t lineCount() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
};

class CommandChannel {
public:
    CommandChannel(ScriptRunner& runner, Transcript& transcript) : runner_(runner), transcript_(&transcript) {}
    // Keeps no transcript: for runs far too long to write down.
    explicit CommandChannel(ScriptRunner& runner) : runner_(runner) {}

    // Runs one command and records it; throws std::runtime_error when the
    // runner refuses it or an expect fails.
    void run(const std::string& line);
    void note(const std::string& text) {
        if (transcript_ != nullptr) transcript_->comment(text);
    }

private:
    ScriptRunner& runner_;
    Transcript* transcript_ = nullptr;
};
