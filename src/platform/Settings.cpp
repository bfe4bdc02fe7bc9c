#include "platform/Settings.h"

#include "platform/PlayerFolder.h"
#include "platform/TextFiles.h"
#include "platform/TextSpaces.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr const char* DefaultConfigHome = ".config";
constexpr const char* SettingsFileName = "settings.ini";
constexpr const char* FileHeading = "# Vorn's settings, kept between runs.\n";
constexpr char CommentMark = '#';
constexpr char Separator = '=';
constexpr const char* TrueWord = "true";
constexpr const char* FalseWord = "false";
constexpr const char* AutoWord = "auto";
constexpr const char* KeysSectionName = "keys";
constexpr const char* PadSectionName = "pad";
constexpr char HeadingOpens = '[';
constexpr char HeadingCloses = ']';
// Longer numbers are damaged lines, whatever their digits.
constexpr std::size_t LongestNumber = 3;

// A whole number of a few digits, from lowest to highest.
bool readNumber(const std::string& text, int lowest, int highest, int& number) {
    // With at most three digits the value cannot pass 999, so the sum below cannot overflow. "10"
    // gives 1, then 1 * 10 + 0 = 10; "007" is accepted as 7; a sign or a space is refused as not a
    // digit.
    if (text.empty() || text.size() > LongestNumber) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest) return false;
    // Written only after every check, so a refused value leaves the default or an earlier line's
    // value in place.
    number = value;
    return true;
}

// Only the two exact lower-case words count; for anything else flag is left as it was.
bool readFlag(const std::string& text, bool& flag) {
    if (text != TrueWord && text != FalseWord) return false;
    flag = text == TrueWord;
    return true;
}

std::string flagText(bool flag) { return flag ? TrueWord : FalseWord; }

constexpr const char* OnWord = "on";
constexpr const char* OffWord = "off";

// A switch reads as on and off, or as true and false like the flags.
bool readSwitch(const std::string& text, bool& on) {
    if (text == OnWord || text == OffWord) {
        on = text == OnWord;
        return true;
    }
    return readFlag(text, on);
}

std::string switchText(bool on) { return on ? OnWord : OffWord; }

// An address is only kept here, printable and starting as a web address does;
// whether the game may reach it is the online part's to tell.
bool readServerAddress(const std::string& text, std::string& server) {
    constexpr const char* Schemes[] = {"https://", "http://"};
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; });
    const bool webAddress = std::any_of(std::begin(Schemes), std::end(Schemes),
                                        [&text](const char* scheme) { return text.rfind(scheme, 0) == 0; });
    if (!printable || !webAddress) return false;
    server = text;
    return true;
}

// One line of the file: its key, what a reader may write, how it is read
// and written. Adding a setting is one entry.
struct SettingField {
    const char* key;
    const char* expected;
    bool (*read)(const std::string& value, StoredSettings& settings);
    std::string (*write)(const StoredSettings& settings);
    // When set and true, the line is not written: it holds its default.
    bool (*leftOut)(const StoredSettings& settings) = nullptr;
};

const SettingField SettingFields[] = {
    {"difficulty", "0 to 5",
     [](const std::string& value, StoredSettings& s) {
         return readNumber(value, 0, StoredDifficultyCount - 1, s.difficulty);
     },
     [](const StoredSettings& s) { return std::to_string(s.difficulty); }},
    {"sound", "true or false", [](const std::string& value, StoredSettings& s) { return readFlag(value, s.sound); },
     [](const StoredSettings& s) { return flagText(s.sound); }},
    {"scale", "auto or 1 to 6",
     [](const std::string& value, StoredSettings& s) {
         if (value != AutoWord) return readNumber(value, 1, LargestScale, s.scale);
         s.scale = AutoScale;
         return true;
     },
     [](const StoredSettings& s) { return s.scale == AutoScale ? std::string(AutoWord) : std::to_string(s.scale); }},
    {"fullscreen", "true or false",
     [](const std::string& value, StoredSettings& s) { return readFlag(value, s.fullscreen); },
     [](const StoredSettings& s) { return flagText(s.fullscreen); }},
    {"music_volume", "0 to 10",
     [](const std::string& value, StoredSettings& s) { return readNumber(value, 0, LoudestVolume, s.musicVolume); },
     [](const StoredSettings& s) { return std::to_string(s.musicVolume); },
     [](const StoredSettings& s) { return s.musicVolume == LoudestVolume; }},
    {"effects_volume", "0 to 10",
     [](const std::string& value, StoredSettings& s) { return readNumber(value, 0, LoudestVolume, s.effectsVolume); },
     [](const StoredSettings& s) { return std::to_string(s.effectsVolume); },
     [](const StoredSettings& s) { return s.effectsVolume == LoudestVolume; }},
    {"mute", "on or off", [](const std::string& value, StoredSettings& s) { return readSwitch(value, s.mute); },
     [](const StoredSettings& s) { return switchText(s.mute); }, [](const StoredSettings& s) { return !s.mute; }},
    {"guides", "on or off", [](const std::string& value, StoredSettings& s) { return readSwitch(value, s.guides); },
     [](const StoredSettings& s) { return switchText(s.guides); }, [](const StoredSettings& s) { return s.guides; }},
    {"reduce_flashes", "on or off",
     [](const std::string& value, StoredSettings& s) { return readSwitch(value, s.reduceFlashes); },
     [](const StoredSettings& s) { return switchText(s.reduceFlashes); },
     [](const StoredSettings& s) { return !s.reduceFlashes; }},
    {"server", "an address such as https://boards.example.org",
     [](const std::string& value, StoredSettings& s) { return readServerAddress(value, s.server); },
     [](const StoredSettings& s) { return s.server; }, [](const StoredSettings& s) { return s.server.empty(); }},
};

// Where in the file a line stands: the settings above any heading, the
// [keys] or the [pad] section, or a section the game does not know (skipped
// whole).
enum class Section { Settings, Keys, Pad, Unknown };

// The pointer leads into the constant table and stays valid; null means that no setting has this
// name.
const SettingField* fieldNamed(const std::string& key) {
    for (const SettingField& field : SettingFields) {
        if (key == field.key) return &field;
    }
    return nullptr;
}

const KeyCommandName* commandNamed(const std::string& name) {
    for (const KeyCommandName& command : KeyCommandNames) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// The text must not be empty, which readLine makes sure of. A lone "[" is no heading, because its
// last character is not "]", so a heading has at least two characters and enterSection can cut one
// from each end.
bool isHeading(const std::string& text) { return text.front() == HeadingOpens && text.back() == HeadingCloses; }

Section sectionOfHeading(const std::string& heading) {
    const std::string name = trimSpaces(heading.substr(1, heading.size() - 2));
    if (name == KeysSectionName) return Section::Keys;
    if (name == PadSectionName) return Section::Pad;
    return Section::Unknown;
}

std::string enterSection(const std::string& heading, Section& section) {
    section = sectionOfHeading(heading);
    if (section != Section::Unknown) return "";
    return "unknown section \"" + trimSpaces(heading.substr(1, heading.size() - 2)) + "\" (its lines are skipped too)";
}

// SDL spells every key name in printable ASCII; a name with other bytes is
// refused here, before any warning could print them.
bool printableName(const std::string& name) {
    // Where char is signed, bytes above 127 are negative and fail the first test; where it is
    // unsigned they fail the second.
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// "command = key name": the name is only kept here; whether SDL knows it is
// for the game to tell.
std::string readKeyLine(const std::string& text, int lineNumber, StoredSettings& settings) {
    // The first separator splits the line, so the key name may itself be the separator: "release =
    // =" gives the command "release" and the key "=".
    const std::size_t separator = text.find(Separator);
    if (separator == std::string::npos) return "not a \"command = key\" line";
    const std::string name = trimSpaces(text.substr(0, separator));
    const std::string key = trimSpaces(text.substr(separator + 1));
    const KeyCommandName* command = commandNamed(name);
    if (command == nullptr) return "unknown command \"" + name + "\"";
    if (key.empty() || !printableName(key)) return name + " takes a key name as SDL spells it";
    const auto index = static_cast<std::size_t>(keyCommandIndex(command->command));
    // Line numbers start at 1, so 0 can stand for "no key yet". Both arrays share this index, and
    // a line that is refused changes neither.
    if (settings.keyLines[index] != 0)
        return name + " has its key on line " + std::to_string(settings.keyLines[index]) + " already";
    settings.keys[index] = key;
    settings.keyLines[index] = lineNumber;
    return "";
}

// "command = button": a button number of the first pad.
std::string readPadLine(const std::string& text, int lineNumber, StoredSettings& settings) {
    const std::size_t separator = text.find(Separator);
    if (separator == std::string::npos) return "not a \"command = button\" line";
    const std::string name = trimSpaces(text.substr(0, separator));
    const std::string value = trimSpaces(text.substr(separator + 1));
    const KeyCommandName* command = commandNamed(name);
    if (command == nullptr) return "unknown command \"" + name + "\"";
    const auto index = static_cast<std::size_t>(keyCommandIndex(command->command));
    int button = DefaultPadButton;
    if (!readNumber(value, 0, LargestPadButton, button))
        return name + " takes a button number, 0 to " + std::to_string(LargestPadButton);
    if (settings.buttonLines[index] != 0)
        return name + " has its button on line " + std::to_string(settings.buttonLines[index]) + " already";
    settings.buttons[index] = button;
    settings.buttonLines[index] = lineNumber;
    return "";
}

// Unlike a command in [keys], a setting given twice is no error: the later valid line overwrites
// the earlier one.
std::string readSettingLine(const std::string& text, StoredSettings& settings) {
    const std::size_t separator = text.find(Separator);
    if (separator == std::string::npos) return "not a \"key = value\" line";
    const std::string key = trimSpaces(text.substr(0, separator));
    const std::string value = trimSpaces(text.substr(separator + 1));
    const SettingField* field = fieldNamed(key);
    if (field == nullptr) return "unknown setting \"" + key + "\"";
    // The reader stores the value itself, and only when it is valid, so there is nothing to undo
    // on a refusal.
    if (!field->read(value, settings))
        return std::string(field->key) + " takes " + field->expected + ", not \"" + value + "\"";
    return "";
}

// Reads one line into settings; returns why it was skipped, or "" when it was
// read (or is blank or a comment).
std::string readLine(const std::string& line, int lineNumber, Section& section, StoredSettings& settings) {
    const std::string text = trimSpaces(line.substr(0, line.find(CommentMark)));
    if (text.empty()) return "";
    if (isHeading(text)) return enterSection(text, section);
    switch (section) {
        case Section::Settings: return readSettingLine(text, settings);
        case Section::Keys: return readKeyLine(text, lineNumber, settings);
        case Section::Pad: return readPadLine(text, lineNumber, settings);
        case Section::Unknown: break;
    }
    return "";
}

std::string headingLine(const char* name) { return std::string(1, HeadingOpens) + name + HeadingCloses; }

std::size_t slotOf(const KeyCommandName& command) { return static_cast<std::size_t>(keyCommandIndex(command.command)); }

// What a section line gives a command ("" for its default), as written.
std::string keyValue(const StoredSettings& settings, std::size_t slot) { return settings.keys[slot]; }

std::string buttonValue(const StoredSettings& settings, std::size_t slot) {
    const int button = settings.buttons[slot];
    return button == DefaultPadButton ? "" : std::to_string(button);
}

using SectionValue = std::string (*)(const StoredSettings&, std::size_t);

std::string commandLine(const KeyCommandName& command, const std::string& value) {
    return std::string(command.name) + " = " + value;
}

std::string commandSection(const StoredSettings& settings, const char* name, SectionValue value) {
    std::string text;
    for (const KeyCommandName& command : KeyCommandNames) {
        const std::string written = value(settings, slotOf(command));
        if (!written.empty()) text += commandLine(command, written) + "\n";
    }
    if (text.empty()) return text;
    return "\n" + headingLine(name) + "\n" + text;
}

std::string settingLine(const SettingField& field, const StoredSettings& settings) {
    return std::string(field.key) + " = " + field.write(settings);
}

// A file's lines as an update finds them: where each setting and each
// command stands, and where each section ends.
struct FileLines {
    std::vector<std::string> lines;
    // The lines that leave the file.
    std::vector<bool> gone;
    // Lines to put after a line (its index; -1: before the first one).
    std::vector<std::pair<int, std::string>> added;
    // Every line of each setting in the settings part, in the file's order.
    std::vector<std::vector<int>> settingAt;
    // Every line naming each command, in the file's order, in [keys] and [pad].
    std::array<std::vector<int>, KeyCommandCount> keyLinesAt;
    std::array<std::vector<int>, KeyCommandCount> padLinesAt;
    // The last line that is not blank in the settings part, [keys] and
    // [pad] (-1: none); whether the sections are there at all.
    int settingsEnd = -1;
    int keysEnd = -1;
    int padEnd = -1;
    bool keysThere = false;
    bool padThere = false;
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The name before the separator of a line, without its comment; "" for none.
std::string nameOfLine(const std::string& text) {
    const std::size_t separator = text.find(Separator);
    return separator == std::string::npos ? "" : trimSpaces(text.substr(0, separator));
}

// The section's last line so far, and where a setting or a command stands.
void placeSectionLine(FileLines& file, Section section, int index, const std::string& text) {
    const std::string name = nameOfLine(text);
    switch (section) {
        case Section::Settings:
            file.settingsEnd = index;
            for (std::size_t f = 0; f < std::size(SettingFields); ++f) {
                if (!name.empty() && name == SettingFields[f].key) file.settingAt[f].push_back(index);
            }
            break;
        case Section::Keys:
        case Section::Pad: {
            (section == Section::Keys ? file.keysEnd : file.padEnd) = index;
            const KeyCommandName* command = name.empty() ? nullptr : commandNamed(name);
            if (command == nullptr) break;
            auto& places = section == Section::Keys ? file.keyLinesAt : file.padLinesAt;
            places[slotOf(*command)].push_back(index);
            break;
        }
        case Section::Unknown: break;
    }
}

// A heading starts its section; the section ends, so far, at the heading.
void enterFileSection(FileLines& file, Section section, int index) {
    if (section == Section::Keys) {
        file.keysThere = true;
        file.keysEnd = index;
    } else if (section == Section::Pad) {
        file.padThere = true;
        file.padEnd = index;
    }
}

FileLines findLines(const std::string& text) {
    FileLines file;
    file.lines = splitLines(text);
    file.gone.assign(file.lines.size(), false);
    file.settingAt.assign(std::size(SettingFields), {});
    Section section = Section::Settings;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string& line = file.lines[i];
        if (trimSpaces(line).empty()) continue;
        // A comment belongs to its section; only what stands before it counts.
        const std::string content = trimSpaces(line.substr(0, line.find(CommentMark)));
        if (!content.empty() && isHeading(content)) {
            section = sectionOfHeading(content);
            enterFileSection(file, section, index);
            continue;
        }
        placeSectionLine(file, section, index, content);
    }
    return file;
}

// A line's new text, keeping the comment the player wrote after the value.
std::string withOldComment(const std::string& line, const std::string& text) {
    const std::size_t comment = line.find(CommentMark);
    return comment == std::string::npos ? text : text + " " + line.substr(comment);
}

// A setting back at a default that is not written leaves the file, every
// line of it, so that none of the earlier ones holds instead.
void updateSettings(FileLines& file, const StoredSettings& before, const StoredSettings& after) {
    for (std::size_t f = 0; f < std::size(SettingFields); ++f) {
        const SettingField& field = SettingFields[f];
        if (field.write(before) == field.write(after)) continue;
        const std::vector<int>& lines = file.settingAt[f];
        if (field.leftOut != nullptr && field.leftOut(after)) {
            for (const int line : lines) file.gone[static_cast<std::size_t>(line)] = true;
        } else if (!lines.empty()) {
            std::string& line = file.lines[static_cast<std::size_t>(lines.back())];
            line = withOldComment(line, settingLine(field, after));
        } else {
            file.added.emplace_back(file.settingsEnd, settingLine(field, after));
        }
    }
}

// The [keys] or [pad] lines of the commands that changed; a new section
// at the file's end when it has none.
void updateSection(FileLines& file, const StoredSettings& before, const StoredSettings& after, const char* name,
                   SectionValue value, const std::array<std::vector<int>, KeyCommandCount>& places, bool there,
                   int end) {
    std::vector<std::string> newLines;
    for (const KeyCommandName& command : KeyCommandNames) {
        const std::size_t slot = slotOf(command);
        const std::string written = value(after, slot);
        if (value(before, slot) == written) continue;
        const std::vector<int>& lines = places[slot];
        if (written.empty()) {
            for (const int line : lines) file.gone[static_cast<std::size_t>(line)] = true;
        } else if (!lines.empty()) {
            std::string& line = file.lines[static_cast<std::size_t>(lines.front())];
            line = withOldComment(line, commandLine(command, written));
        } else {
            newLines.push_back(commandLine(command, written));
        }
    }
    if (newLines.empty()) return;
    if (!there) {
        const int last = static_cast<int>(file.lines.size()) - 1;
        file.added.emplace_back(last, "");
        file.added.emplace_back(last, headingLine(name));
        end = last;
    }
    for (const std::string& line : newLines) file.added.emplace_back(end, line);
}

std::string joinedLines(const FileLines& file) {
    std::string text;
    const auto addAfter = [&](int index) {
        for (const auto& [after, line] : file.added) {
            if (after == index) text += line + "\n";
        }
    };
    addAfter(-1);
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        if (!file.gone[i]) text += file.lines[i] + "\n";
        addAfter(static_cast<int>(i));
    }
    return text;
}

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    const std::string folder = xdgGameFolderPath(xdgConfigHome, home, DefaultConfigHome);
    // An unknown home stays empty here; joining the file name to it would give a settings.ini in
    // the working folder.
    return folder.empty() ? "" : (fs::path(folder) / SettingsFileName).string();
}

StoredSettings parseSettings(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings) {
    StoredSettings settings;
    Section section = Section::Settings;
    std::size_t start = 0;
    // A line end at the very end of the text adds no further line. For "a\nb" the first line ends
    // at 1 and the next starts at 2; no line end follows, so end becomes 3, start becomes 4 and
    // the loop stops.
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string why = readLine(text.substr(start, end - start), lineNumber, section, settings);
        if (!why.empty())
            warnings.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + why + ", line skipped");
        start = end + 1;
    }
    return settings;
}

std::string formatSettings(const StoredSettings& settings) {
    std::string text = FileHeading;
    for (const SettingField& field : SettingFields) {
        if (field.leftOut == nullptr || !field.leftOut(settings))
            text += std::string(field.key) + " = " + field.write(settings) + "\n";
    }
    return text + commandSection(settings, KeysSectionName, keyValue) +
           commandSection(settings, PadSectionName, buttonValue);
}

std::string updatedSettingsText(const std::string& text, const StoredSettings& before, const StoredSettings& after) {
    if (text.empty()) return formatSettings(after);
    FileLines file = findLines(text);
    updateSettings(file, before, after);
    updateSection(file, before, after, KeysSectionName, keyValue, file.keyLinesAt, file.keysThere, file.keysEnd);
    updateSection(file, before, after, PadSectionName, buttonValue, file.padLinesAt, file.padThere, file.padEnd);
    return joinedLines(file);
}

StoredSettings readSettingsFile(const std::string& path, std::vector<std::string>& warnings, bool* readable) {
    const TextFile file = readTextFile(path);
    if (readable != nullptr) *readable = file.state == TextFileState::Read || file.state == TextFileState::Missing;
    if (file.state == TextFileState::Missing) return StoredSettings{};
    if (file.state != TextFileState::Read) {
        addShownWarnings(path, {file.problem + ", defaults used"}, warnings);
        return StoredSettings{};
    }
    std::vector<std::string> found;
    const StoredSettings settings = parseSettings(file.text, path, found);
    addShownWarnings(path, found, warnings);
    return settings;
}

bool writeSettingsFile(const std::string& path, const StoredSettings& settings, std::string& problem) {
    // A file the player made read-only is left as it is.
    if (readOnlyFile(path)) {
        problem = path + " is read-only";
        return false;
    }
    return replaceFileWhole(path, formatSettings(settings), problem);
}

bool updateSettingsFile(const std::string& path, const StoredSettings& before, const StoredSettings& after,
                        std::string& problem) {
    if (readOnlyFile(path)) {
        problem = path + " is read-only";
        return false;
    }
    const TextFile file = readTextFile(path);
    if (file.state == TextFileState::Missing) return replaceFileWhole(path, formatSettings(after), problem);
    if (file.state != TextFileState::Read) {
        problem = file.problem + ", so it is not written over";
        return false;
    }
    return replaceFileWhole(path, updatedSettingsText(file.text, before, after), problem);
}
