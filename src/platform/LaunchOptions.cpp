/*
 * Turns the words of the command line into a ParsedLaunch and builds the usage and help texts.
 * parseLaunchOptions lets getopt_long walk argv and stores what each option asks for; the scale
 * goes through readScale, which can refuse the launch. Nothing is printed here and the process is
 * not ended: the outcome is the action field, with the reason for a refusal in problem. The help
 * text is mostly fixed, but its table of movable keys is built from KeyCommandNames, so a new
 * command appears there by itself.
 */
#include "platform/LaunchOptions.h"

#include "platform/KeyCommands.h"
#include "platform/ScaleChoice.h"

#include <getopt.h>

namespace {

// Options without a short form take codes past every character.
constexpr int FirstLongOnlyCode = 256;

// These codes are what getopt_long returns and what the switch in parseLaunchOptions tests. Where
// a code is a letter that ShortOptions lists, the short and the long form arrive at the same case,
// as -h and --help do. DataOption has a letter too, but ShortOptions does not list it, so only
// --data works and -d is refused as unknown.
enum OptionCode : int {
    DataOption = 'd',
    HelpOption = 'h',
    VersionOption = 'v',
    ScaleOption = FirstLongOnlyCode,
    FullScreenOption,
    WindowOption,
    NoGamepadOption,
    ReplayOption,
};

// The null third field makes getopt_long return the fourth one as its code. The row of zeros must
// stay last, because it is how getopt_long finds the end of the table.
constexpr option LongOptions[] = {
    {"data", required_argument, nullptr, DataOption},
    {"scale", required_argument, nullptr, ScaleOption},
    {"fullscreen", no_argument, nullptr, FullScreenOption},
    {"window", no_argument, nullptr, WindowOption},
    {"help", no_argument, nullptr, HelpOption},
    {"no-gamepad", no_argument, nullptr, NoGamepadOption},
    {"replay", required_argument, nullptr, ReplayOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};
// The leading colon makes getopt_long return ':' for a missing value, where it would otherwise
// return '?' as for an unknown option. The two can then be refused in different words.
constexpr const char* ShortOptions = ":hv";

constexpr const char* AutoScaleWord = "auto";
// Lies outside both AutoScale and the factors 1 to 6, so no accepted word can be mistaken for it.
constexpr int NotAScale = -1;

// "auto" is AutoScale; a factor is 1 to 6; anything else is NotAScale.
int scaleNamed(const std::string& text) {
    if (text == AutoScaleWord) return AutoScale;
    // Exactly one character is allowed, so "10", "2x" and an empty value fail on size before
    // text[0] is looked at. "3" passes and gives '3' - '0' = 3; "0" and "7" fall outside the
    // range.
    if (text.size() != 1 || text[0] < '0' + SmallestScale || text[0] > '0' + LargestScale) return NotAScale;
    return text[0] - '0';
}

// False, and the launch refused, for anything but auto or 1 to 6.
bool readScale(const std::string& text, ParsedLaunch& parsed) {
    const int scale = scaleNamed(text);
    if (scale == NotAScale) {
        parsed.action = LaunchAction::Refuse;
        parsed.problem = "--scale takes auto or " + std::to_string(SmallestScale) + " to " +
                         std::to_string(LargestScale) + ", not " + text;
        return false;
    }
    parsed.options.scale = scale;
    // Set for "auto" as well: --scale auto leaves the same scale as no option at all, and this
    // flag alone tells the two apart.
    parsed.options.scaleChosen = true;
    return true;
}

// Both widths match the heading line in chosenKeysHelp: "command" with three spaces is 10
// characters, "default" with two is 9. Change them together with that line.
constexpr std::size_t CommandColumn = 10;
constexpr std::size_t DefaultKeyColumn = 9;

// Text as wide as its column or wider is not cut but gets one space, so it never runs into the
// next column. At width 10, "release" gets three spaces.
std::string paddedTo(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// The commands of settings.ini's [keys] section, from their one table.
std::string chosenKeysHelp() {
    std::string text =
        "Keys of your choice: chosen in the options (o), or in a [keys] section at the\n"
        "end of settings.ini, one \"command = key\" line each, the key named as SDL\n"
        "names it (w, space, tab, left ctrl, right shift, f9, [0] for the keypad's 0).\n"
        "The command's default key then does nothing. A name SDL does not know, F11,\n"
        "a volume key, or a key two commands share is refused with a warning, and\n"
        "that command keeps its default key. A [pad] section chooses the pad's\n"
        "buttons alike, one \"command = button\" line each (0 to 31).\n"
        "  command   default  what it does\n";
    // Rows come in KeyCommand order. The first reads "up", eight spaces, "up", seven spaces, then
    // what the command does.
    for (const KeyCommandName& command : KeyCommandNames)
        text += "  " + paddedTo(command.name, CommandColumn) + paddedTo(command.defaultKey, DefaultKeyColumn) +
                command.does + "\n";
    return text;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be private to this source file.
const char* const UsageLine =
    "usage: vorn [--data DIR] [--scale N|auto] [--fullscreen|--window] [--no-gamepad] [--replay FILE] [-h|--help] "
    "[-v|--version]";

// The "Keys" part below spells out the default keys by hand, while the table from chosenKeysHelp
// follows KeyCommandNames. A changed default therefore has to be edited here as well as in that
// table. The range of --scale is also written out here, apart from the constants that readScale
// uses.
std::string helpText() {
    return std::string(UsageLine) +
           "\n"
           "Vorn: slide the tiles, route plus balls into the left bin and minus balls\n"
           "into the right one.\n"
           "\n"
           "Options:\n"
           "  --data DIR       play with the pictures and sounds in DIR (its sprites/ and sound/)\n"
           "  --scale N|auto   show each pixel as an N x N block, N from 1 to 6; auto (the\n"
           "                   default) takes the largest window that fits the desktop,\n"
           "                   whole factor or not (1.7x on 1920 x 1080), each pixel sharp\n"
           "  --fullscreen     start in full screen\n"
           "  --window         start in a window\n"
           "  --no-gamepad     leave the joystick alone: it does not play as the keys\n"
           "  --replay FILE    watch a recorded game: Space pauses, Right arrow switches\n"
           "                   between normal and four times the speed, Escape ends\n"
           "  -h, --help       show this help and leave\n"
           "  -v, --version    show the version, and the SDL 1.2 it runs on, and leave\n"
           "\n"
           "Keys:\n"
           "  r                      move the keyboard focus: grid, release columns, bonus bar\n"
           "  arrow keys             move the grid cursor, or choose a column or a bonus\n"
           "  hold e + arrow keys    slide the tile under the grid cursor\n"
           "  Return or e            let a column's balls fall, or use the chosen bonus\n"
           "  F1 .. F6               use the bonus in slot 1 .. 6\n"
           "  q                      call a ball into a random column\n"
           "  Escape, right button   open and close the menu\n"
           "  p or Pause             pause the game; press again to go on\n"
           "  mouse                  drag tiles, hold a column to let it go, click a bonus\n"
           "  F11 or Alt+Return      switch between window and full screen\n"
           "  - and =                effects softer and louder (10 steps)\n"
           "  [ and ]                music softer and louder (10 steps)\n"
           "  m                      music off and on\n"
           "  h or ?                 how to play: pages turned with Left and Right\n"
           "  t                      First steps: eight short lessons on the real board\n"
           "  b (title, game over)   today's game: the day's board, the same for every player\n"
           "  g                      show or hide the guides: the board's marks\n"
           "  o                      the options: keys, pad buttons, sound, window,\n"
           "                         guides, calm flashes (Delete: a key's default)\n"
           "  hold Tab (in a game)   the game's scores: round, points and target, total,\n"
           "                         level and the best score\n"
           "  Tab (title, game over) the ten best games: Up and Down choose one, Return\n"
           "                         watches its replay, Tab or Escape closes\n"
           "  gamepad                d-pad or left stick: arrows; buttons 0 1 2 3: Return r e q;\n"
           "                         4 (left shoulder): o; back (6): t; start (7): Escape\n"
           "\n"
           "When the window loses the focus during a game, the menu opens and the game\n"
           "pauses until the window has the focus back. At game over a card shows the\n"
           "game's total and rounds (NEW BEST when it beat them all); a key of the menu or\n"
           "a click closes it and works the menu, Tab opens the best games.\n"
           "\n"
           "A board server: nothing leaves the machine until you name one with a line\n"
           "`server = https://...` in settings.ini. Then the first game to be ranked asks\n"
           "your name, and your key is kept in player.key in the player's folder (copy\n"
           "that file to play as the same player on another machine); every game played\n"
           "to its end on the server's ticket is sent at game over, and the card shows\n"
           "its verified total and rank. Without a server, b plays the day's board from\n"
           "the date alone, unranked.\n"
           "\n" +
           chosenKeysHelp() +
           "\n"
           "Files: the best score, the awards record, the best games (best-games.txt),\n"
           "the lessons done (lessons.txt), the player's key (player.key), the ranked\n"
           "games not yet sent (unsent/) and the game's scratch files are kept in\n"
           "$XDG_DATA_HOME/vorn (~/.local/share/vorn); the difficulty, the sound, the\n"
           "volumes, the mute, the scale, fullscreen, the guides, calm flashes, the board\n"
           "server, the keys and the pad's buttons in\n"
           "$XDG_CONFIG_HOME/vorn/settings.ini (~/.config/vorn/settings.ini). Every\n"
           "game is recorded in $XDG_DATA_HOME/vorn/replays (~/.local/share/vorn/replays),\n"
           "which keeps the last 20 games and the best one; watch one with --replay FILE.\n"
           "Environment: VORN_DATA names the data folder when --data is not given.\n";
}

// Options take effect in the order given, so of --fullscreen and --window, or of --help and
// --version, the last one wins. A refusal beats them all: it either returns at once or, for a
// stray word, overwrites the action at the end. The options read before a refusal stay in the
// result.
ParsedLaunch parseLaunchOptions(int argc, char** argv) {
    ParsedLaunch parsed;
    // glibc starts a fresh scan when optind is 0, so the parser can run again.
    optind = 0;
    // Keeps getopt_long from printing messages of its own; the reason for a refusal travels in
    // problem instead.
    opterr = 0;
    for (;;) {
        const int code = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
        if (code == -1) break;
        switch (code) {
            case DataOption: parsed.options.dataFolder = optarg; break;
            case ScaleOption:
                // readScale has already set the action and the problem when it returns false.
                if (!readScale(optarg, parsed)) return parsed;
                break;
            case FullScreenOption: parsed.options.displayMode = DisplayMode::FullScreen; break;
            case WindowOption: parsed.options.displayMode = DisplayMode::Window; break;
            // Only notes the wish and scans on, so "--help --bogus" is still refused.
            case HelpOption: parsed.action = LaunchAction::ShowHelp; break;
            case VersionOption: parsed.action = LaunchAction::ShowVersion; break;
            case NoGamepadOption: parsed.options.gamepad = false; break;
            case ReplayOption: parsed.options.replayFile = optarg; break;
            // Only long options take values here, and a value is missing only when its option is
            // the last word. That word has just been passed, so it sits at optind - 1.
            case ':':
                parsed.action = LaunchAction::Refuse;
                parsed.problem = std::string(argv[optind - 1]) + " needs a value";
                return parsed;
            // For a letter inside a group, as in "-xh", optind has not yet moved past the word, so
            // argv[optind - 1] would name the wrong one. That is why a short option is named by
            // its letter.
            default:
                parsed.action = LaunchAction::Refuse;
                // A short option is named by optopt; a long one by the argument just read.
                parsed.problem = optopt != 0 ? std::string("unknown option -") + static_cast<char>(optopt)
                                             : std::string("unknown option ") + argv[optind - 1];
                return parsed;
        }
    }
    // glibc moves words that are no options behind the options while it scans, so after the loop
    // they start at optind. The game takes none, and only the first is named.
    if (optind < argc) {
        parsed.action = LaunchAction::Refuse;
        parsed.problem = std::string("unexpected argument ") + argv[optind];
    }
    return parsed;
}
