#include "platform/Settings.h"

#include "platform/PlayerFolder.h"
#include "platform/TextFiles.h"
#include "platform/TextSpaces.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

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
constexpr char HeadingOpens = '[';
constexpr char HeadingCloses = ']';
// Longer numbers are damaged lines, whatever their digits.
constexpr std::size_t LongestNumber = 3;

// A whole number of a few digits, from lowest to highest.
bool readNumber(const std::string& text, int lowest, int highest, int& number) {
    if (text.empty() || text.size() > LongestNumber) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest) return false;
    number = value;
    return true;
}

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
    {"guides", "on or off", [](const std::string& value, StoredSettings& s) { return readSwitch(value, s.guides); },
     [](const StoredSettings& s) { return switchText(s.guides); }, [](const StoredSettings& s) { return s.guides; }},
    {"reduce_flashes", "on or off",
     [](const std::string& value, StoredSettings& s) { return readSwitch(value, s.reduceFlashes); },
     [](const StoredSettings& s) { return switchText(s.reduceFlashes); },
     [](const StoredSettings& s) { return !s.reduceFlashes; }},
};

// Where in the file a line stands: the settings above any heading, the
// [keys] section, or a section the game does not know (skipped whole).
enum class Section { Settings, Keys, Unknown };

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

bool isHeading(const std::string& text) { return text.front() == HeadingOpens && text.back() == HeadingCloses; }

std::string enterSection(const std::string& heading, Section& section) {
    const std::string name = trimSpaces(heading.substr(1, heading.size() - 2));
    section = name == KeysSectionName ? Section::Keys : Section::Unknown;
    if (section == Section::Keys) return "";
    return "unknown section \"" + name + "\" (its lines are skipped too)";
}

// SDL spells every key name in printable ASCII; a name with other bytes is
// refused here, before any warning could print them.
bool printableName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// "command = key name": the name is only kept here; whether SDL knows it is
// for the game to tell.
std::string readKeyLine(const std::string& text, int lineNumber, StoredSettings& settings) {
    const std::size_t separator = text.find(Separator);
    if (separator == std::string::npos) return "not a \"command = key\" line";
    const std::string name = trimSpaces(text.substr(0, separator));
    const std::string key = trimSpaces(text.substr(separator + 1));
    const KeyCommandName* command = commandNamed(name);
    if (command == nullptr) return "unknown command \"" + name + "\"";
    if (key.empty() || !printableName(key)) return name + " takes a key name as SDL spells it";
    const auto index = static_cast<std::size_t>(keyCommandIndex(command->command));
    if (settings.keyLines[index] != 0)
        return name + " has its key on line " + std::to_string(settings.keyLines[index]) + " already";
    settings.keys[index] = key;
    settings.keyLines[index] = lineNumber;
    return "";
}

std::string readSettingLine(const std::string& text, StoredSettings& settings) {
    const std::size_t separator = text.find(Separator);
    if (separator == std::string::npos) return "not a \"key = value\" line";
    const std::string key = trimSpaces(text.substr(0, separator));
    const std::string value = trimSpaces(text.substr(separator + 1));
    const SettingField* field = fieldNamed(key);
    if (field == nullptr) return "unknown setting \"" + key + "\"";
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
        case Section::Unknown: break;
    }
    return "";
}

std::string keysSection(const StoredSettings& settings) {
    std::string text;
    for (const KeyCommandName& command : KeyCommandNames) {
        const std::string& key = settings.keys[static_cast<std::size_t>(keyCommandIndex(command.command))];
        if (!key.empty()) text += std::string(command.name) + " = " + key + "\n";
    }
    if (text.empty()) return text;
    return "\n" + std::string(1, HeadingOpens) + KeysSectionName + HeadingCloses + "\n" + text;
}

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    const std::string folder = xdgGameFolderPath(xdgConfigHome, home, DefaultConfigHome);
    return folder.empty() ? "" : (fs::path(folder) / SettingsFileName).string();
}

StoredSettings parseSettings(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings) {
    StoredSettings settings;
    Section section = Section::Settings;
    std::size_t start = 0;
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
    return text + keysSection(settings);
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
