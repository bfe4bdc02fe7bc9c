#pragma once
// What the replay viewer (`vorn --replay FILE`) and the game that started it
// in a window of its own agree on: the viewer's title, and how it says that
// its file cannot be played. Only words here.
#include <string>

// The viewer window's title: "Vorn - replay of NAME", NAME the file's own
// name without its folders, each byte that is not printable written as \xNN.
std::string replayWindowTitle(const std::string& path);

// The exit code of a file that cannot be played, whose reason is then the
// one line on standard error, "vorn: cannot play FILE: why".
constexpr int ExitCannotPlay = 2;

// "cannot play FILE: why", the problem of a file that cannot be played.
std::string cannotPlayProblem(const std::string& file, const std::string& why);

// The why of the line a viewer of file said before it ended with
// ExitCannotPlay, in a few words (its details in brackets left out), for
// the game's window to show: "not a Vorn replay", "made by a newer Vorn".
std::string cannotPlayReason(const std::string& line, const std::string& file);
