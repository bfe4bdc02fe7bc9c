#pragma once
// The player's small text files (the settings, the best games): read whole
// but never more than a few pages, with warnings that are safe to print on a
// terminal, and written whole or not at all (replaceFileWhole).
#include "platform/WholeFile.h"

#include <cstddef>
#include <string>
#include <vector>

// A file this large is not one the game wrote: it is refused, not read.
constexpr std::size_t LargestTextFile = 64 * 1024;
// The warnings about one file shown in full; one more line counts the rest.
constexpr std::size_t MostWarningsShown = 5;
// A warning line is cut here, so that one long damaged line stays one line
// of text on the terminal.
constexpr std::size_t LongestWarningShown = 200;

enum class TextFileState {
    Read,
    // No file at the path: nothing was ever kept there.
    Missing,
    // Larger than the limit, or not a plain file: refused whole.
    Refused,
    Unreadable,
};

struct TextFile {
    TextFileState state = TextFileState::Missing;
    std::string text;
    // Why a refused or unreadable file was not read, in a few words,
    // naming the file.
    std::string problem;
};

// Reads the file at path when it is a plain file of at most `largest` bytes;
// never reads more than `largest` + 1 bytes whatever the file holds.
TextFile readTextFile(const std::string& path, std::size_t largest = LargestTextFile);

// The text with every byte that is not printable ASCII written as \xNN.
std::string escapedText(const std::string& text);

// A file's warnings as they are shown, added to shown: each escaped and cut
// to LongestWarningShown, the first MostWarningsShown of them, then one line
// "FILE: ... and N more warnings".
void addShownWarnings(const std::string& fileName, const std::vector<std::string>& warnings,
                      std::vector<std::string>& shown);
