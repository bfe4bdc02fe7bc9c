/*
 * Replaces each backslash with a slash, leaving the rest alone.
 */
#include "gfx/AssetPath.h"

#include <algorithm>

std::string hostPath(const char* gamePath) {
    std::string path(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
