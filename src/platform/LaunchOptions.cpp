#include "platform/LaunchOptions.h"

#include <getopt.h>

namespace {

enum OptionCode : int { DataOption = 'd', HelpOption = 'h', VersionOption = 'V', NoGamepadOption = 'G' };

constexpr option LongOptions[] = {
    {"data", required_argument, nullptr, DataOption},
    {"help", no_argument, nullptr, HelpOption},
    {"no-gamepad", no_argument, nullptr, NoGamepadOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};
constexpr const char* ShortOptions = ":h";

}  // namespace

const char* const UsageLine = "usage: vorn [--data DIR] [--no-gamepad] [--help] [--version]";

std::string helpText() {
    return std::string(UsageLine) +
           "\n"
           "Vorn: slide the tiles, route plus balls into the left bin and minus balls\n"
           "into the right one.\n"
           "\n"
           "Options:\n"
           "  --data DIR   play with the pictures and sounds in DIR (its sprites/ and sound/)\n"
           "  --no-gamepad leave the joystick alone: it does not play as the keys\n"
           "  --help       show this help and leave\n"
           "  --version    show the version and leave\n"
           "\n"
           "Keys:\n"
           "  r                      move the keyboard focus: grid, release columns, bonus bar\n"
           "  arrow keys             move the grid cursor, or choose a column or a bonus\n"
           "  hold e + arrow keys    slide the tile under the grid cursor\n"
           "  Return or e            let a column's balls fall, or use the chosen bonus\n"
           "  F1 .. F6               use the bonus in slot 1 .. 6\n"
           "  q                      call a ball into a random column\n"
           "  Escape, right button   open and close the menu\n"
           "  mouse                  drag tiles, hold a column to let it go, click a bonus\n"
           "  gamepad                d-pad or left stick: arrows; buttons 0 1 2 3: Return r e q;\n"
           "                         start (button 7): Escape\n"
           "A game pauses behind its menu when the window loses the focus.\n"
           "\n"
           "Files: the best score, the achievement record and the game's scratch files\n"
           "are kept in $XDG_DATA_HOME/vorn (~/.local/share/vorn); the difficulty, the\n"
           "sound, the scale and fullscreen in $XDG_CONFIG_HOME/vorn/settings.ini\n"
           "(~/.config/vorn/settings.ini).\n"
           "Environment: VORN_DATA names the data folder when --data is not given.\n";
}

ParsedLaunch parseLaunchOptions(int argc, char** argv) {
    ParsedLaunch parsed;
    // glibc starts a fresh scan when optind is 0, so the parser can run again.
    optind = 0;
    opterr = 0;
    for (;;) {
        const int code = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
        if (code == -1) break;
        switch (code) {
            case DataOption: parsed.options.dataFolder = optarg; break;
            case HelpOption: parsed.action = LaunchAction::ShowHelp; break;
            case VersionOption: parsed.action = LaunchAction::ShowVersion; break;
            case NoGamepadOption: parsed.options.gamepad = false; break;
            case ':':
                parsed.action = LaunchAction::Refuse;
                parsed.problem = std::string(argv[optind - 1]) + " needs a value";
                return parsed;
            default:
                parsed.action = LaunchAction::Refuse;
                // A short option is named by optopt; a long one by the argument just read.
                parsed.problem = optopt != 0 ? std::string("unknown option -") + static_cast<char>(optopt)
                                             : std::string("unknown option ") + argv[optind - 1];
                return parsed;
        }
    }
    if (optind < argc) {
        parsed.action = LaunchAction::Refuse;
        parsed.problem = std::string("unexpected argument ") + argv[optind];
    }
    return parsed;
}
