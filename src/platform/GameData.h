#pragma once
// Finding the game's pictures and sounds: a folder holding sprites/ and sound/.
#include <string>
#include <vector>

struct DataSearch {
    // The folder found, as an absolute path; empty when none holds the data.
    std::string found;
    // Every folder looked at, in order, for the message when none is found.
    std::vector<std::string> searched;
};

bool holdsGameData(const std::string& folder);

// An explicit folder (from --data, else from VORN_DATA) is the only one
// looked at; otherwise the installed place beside the program
// (programFolder/../share/games/vorn), then a build tree's (programFolder/data).
DataSearch findGameData(const std::string& explicitFolder, const std::string& programFolder);

// The folder the running program lives in, from /proc/self/exe, else from argv[0].
std::string programFolder(const char* argv0);
