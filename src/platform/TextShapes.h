#pragma once
// Words of a fixed shape in the game's files and file names, read character
// by character: a best game's date, a replay's moment.
#include <cstddef>
#include <string>
#include <string_view>

// A digit of the file's text: '0' to '9', and no other character whatever the locale.
inline bool isTextDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text from first on begins as shape is written: a digit where shape
// has '0', each of its other characters as it is.
inline bool hasShapeAt(const std::string& text, std::size_t first, std::string_view shape) {
    if (first > text.size() || text.size() - first < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = text[first + i];
        if (shape[i] == '0' ? !isTextDigit(c) : c != shape[i]) return false;
    }
    return true;
}

// How many digits text holds in a row from first on.
inline std::size_t digitsInARow(const std::string& text, std::size_t first) {
    std::size_t end = first;
    while (end < text.size() && isTextDigit(text[end])) ++end;
    return end - first;
}

// The number that count digits of text from first on write; they must be digits.
inline int digitsValue(const std::string& text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}
