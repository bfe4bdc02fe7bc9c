/*
 * Writes a settings file's warnings in line order; the stable sort keeps those of the same line in
 * the order they were found.
 */
#include "input/SharedChoices.h"

#include <algorithm>

void appendLineWarnings(std::vector<LineWarning> found, const std::string& fileName,
                        std::vector<std::string>& warnings) {
    std::stable_sort(found.begin(), found.end(),
                     [](const LineWarning& a, const LineWarning& b) { return a.line < b.line; });
    for (const LineWarning& warning : found)
        warnings.push_back(fileName + ":" + std::to_string(warning.line) + ": " + warning.text);
}
