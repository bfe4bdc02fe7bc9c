#include "platform/Settings.h"

#include "platform/PlayerFolder.h"
#include "platform/TextFiles.h"
#include "platform/TextSpaces.h"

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

// One line of the file: its key, what a reader may write, how it is read
// and written. Adding a setting is one entry.
struct SettingField {
    const char* key;
    const char* expected;
    bool (*read)(const std::string& value, StoredSettings& settings);
    std::string (*write)(const StoredSettings& settings);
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
};

const SettingField* fieldNamed(const std::string& key) {
    for (const SettingField& field : SettingFields) {
        if (key == field.key) return &field;
    }
    return nullptr;
}

// Reads one line into settings; returns why it was skipped, or "" when it was
// read (or is blank or a comment).
std::string readLine(const std::string& line, StoredSettings& settings) {
    const std::string text = trimSpaces(line.substr(0, line.find(CommentMark)));
    if (text.empty()) return "";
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

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    const std::string folder = xdgGameFolderPath(xdgConfigHome, home, DefaultConfigHome);
    return folder.empty() ? "" : (fs::path(folder) / SettingsFileName).string();
}

StoredSettings parseSettings(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings) {
    StoredSettings settings;
    std::size_t start = 0;
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string why = readLine(text.substr(start, end - start), settings);
        if (!why.empty())
            warnings.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + why + ", line skipped");
        start = end + 1;
    }
    return settings;
}

std::string formatSettings(const StoredSettings& settings) {
    std::string text = FileHeading;
    for (const SettingField& field : SettingFields)
        text += std::string(field.key) + " = " + field.write(settings) + "\n";
    return text;
}

StoredSettings readSettingsFile(const std::string& path, std::vector<std::string>& warnings) {
    const TextFile file = readTextFile(path);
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
    return replaceFileWhole(path, formatSettings(settings), problem);
}
