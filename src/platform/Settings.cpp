#include "platform/Settings.h"

#include "platform/PlayerFolder.h"
#include "platform/TextSpaces.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* DefaultConfigHome = ".config";
constexpr const char* SettingsFileName = "settings.ini";
constexpr const char* TemporaryFileName = ".settings.ini-XXXXXX";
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

bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

std::string lastError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The new text in a temporary file beside the settings file, complete on disk
// before it takes the file's place.
bool writeTemporaryFile(const std::string& text, std::string& temporary, std::string& problem) {
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        problem = lastError("cannot create " + temporary);
        return false;
    }
    bool written = writeAll(descriptor, text) && fsync(descriptor) == 0;
    if (!written) problem = lastError("cannot write " + temporary);
    if (close(descriptor) != 0 && written) {
        written = false;
        problem = lastError("cannot write " + temporary);
    }
    if (!written) unlink(temporary.c_str());
    return written;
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (errno != ENOENT) warnings.push_back(lastError("cannot read " + path) + ", defaults used");
        return StoredSettings{};
    }
    std::string text;
    char buffer[BUFSIZ];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        warnings.push_back("cannot read " + path + ", defaults used");
        return StoredSettings{};
    }
    return parseSettings(text, path, warnings);
}

bool writeSettingsFile(const std::string& path, const StoredSettings& settings, std::string& problem) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        problem = "cannot create " + folder.string() + ": " + failure.message();
        return false;
    }
    std::string temporary = (folder / TemporaryFileName).string();
    if (!writeTemporaryFile(formatSettings(settings), temporary, problem)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = lastError("cannot replace " + path);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
