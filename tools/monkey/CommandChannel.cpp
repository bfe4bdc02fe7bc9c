/*
 * Each command goes to the runner first and reaches the transcript only once it has succeeded; the
 * transcript merges adjacent counted lines and ends every line with a line break.
 */
#include "CommandChannel.h"

#include "ScriptRunner.h"

#include <sstream>
#include <stdexcept>

namespace {

// "frames 12" -> ("frames", 12); false for any other line.
bool splitCount(const std::string& line, std::string& verb, long long& count) {
    std::istringstream in(line);
    std::string extra;
    // A third word rejects the line, so that merging cannot drop it.
    if (!(in >> verb >> count) || (in >> extra)) return false;
    return verb == "frames" || verb == "wait";
}

}  // namespace

void Transcript::add(const std::string& line) {
    std::string verb;
    long long count = 0;
    std::string lastVerb;
    long long lastCount = 0;
    // Only the newest line is compared, so a comment in between keeps two `frames` runs apart.
    if (!lines_.empty() && splitCount(line, verb, count) && splitCount(lines_.back(), lastVerb, lastCount) &&
        verb == lastVerb) {
        lines_.back() = verb + " " + std::to_string(count + lastCount);
        return;
    }
    lines_.push_back(line);
}

void Transcript::comment(const std::string& text) { lines_.push_back("# " + text); }

std::string Transcript::text() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
}

void CommandChannel::run(const std::string& line) {
    std::string message;
    if (runner_.runCommand(line, message) != 0) throw std::runtime_error(line + ": " + message);
    if (transcript_ != nullptr) transcript_->add(line);
}
