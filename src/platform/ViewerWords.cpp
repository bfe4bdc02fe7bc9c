/*
 * Builds the viewer's refusal and takes the reason back out of it with the same words, so both
 * sides must spell the file alike.
 */
#include "platform/ViewerWords.h"

#include "platform/Messages.h"
#include "platform/TextFiles.h"

#include <filesystem>

namespace {

constexpr const char* CannotPlayWords = "cannot play ";
constexpr const char* CannotPlayAtAll = "it cannot be played";

}  // namespace

std::string cannotPlayProblem(const std::string& file, const std::string& why) {
    return std::string(CannotPlayWords) + file + ": " + why;
}

std::string cannotPlayReason(const std::string& line, const std::string& file) {
    const std::string said = std::string(MessagePrefix) + CannotPlayWords + file + ": ";
    // A line with any other beginning gives no reason, and the general words are returned.
    std::string why = line.compare(0, said.size(), said) == 0 ? line.substr(said.size()) : "";
    // "too old (version 1)" becomes "too old": the cut leaves a space, which the loop removes.
    why = why.substr(0, why.find_first_of("(;"));
    while (!why.empty() && why.back() == ' ') why.pop_back();
    return why.empty() ? CannotPlayAtAll : why;
}

std::string replayWindowTitle(const std::string& path) {
    return "Vorn - replay of " + escapedText(std::filesystem::path(path).filename().string());
}
