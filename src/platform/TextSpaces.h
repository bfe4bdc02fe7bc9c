#pragma once
// Spaces around words in the game's text files and scripts, read line by line.
#include <string>

// A space, a tab or a line end (of either kind).
inline bool isTextSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without its leading and trailing spaces.
inline std::string trimSpaces(const std::string& text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isTextSpace(text[start])) ++start;
    while (end > start && isTextSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}
