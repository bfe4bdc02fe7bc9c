#pragma once
// The command line of `vorn`: what the player asked for at launch.
#include <string>

// Window or full screen, when the command line says.
enum class DisplayMode { Default, FullScreen, Window };

struct LaunchOptions {
    // The folder holding the game's sprites/ and sound/; empty: look for it.
    std::string dataFolder;
    // The first joystick plays as the keyboard; --no-gamepad leaves it closed.
    bool gamepad = true;
    // The window's whole factor, 1 to 6; 0 (auto): the largest that fits.
    int scale = 0;
    // Whether --scale was given: only then does it win over the settings file.
    bool scaleChosen = false;
    DisplayMode displayMode = DisplayMode::Default;
    // A recorded game to watch instead of playing; empty: play.
    std::string replayFile;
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
