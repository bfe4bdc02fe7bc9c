#pragma once
// The command line of `vorn`: what the player asked for at launch.
#include <string>

struct LaunchOptions {
    // The folder holding the game's sprites/ and sound/; empty: look for it.
    std::string dataFolder;
    // The first joystick plays as the keyboard; --no-gamepad leaves it closed.
    bool gamepad = true;
};

enum class LaunchAction { Play, ShowHelp, ShowVersion, Refuse };

struct ParsedLaunch {
    LaunchAction action = LaunchAction::Play;
    LaunchOptions options;
    // Why the command line was refused.
    std::string problem;
};

ParsedLaunch parseLaunchOptions(int argc, char** argv);

// The one-line usage and the full help text.
extern const char* const UsageLine;
std::string helpText();
