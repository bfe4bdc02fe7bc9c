/*
 * Prepares the temporary folder a scenario runs in and supplies the file, hex and path helpers
 * that script commands rest on. makeScratchCopy hands back the folder's name in scratch, which is
 * what removeTree later needs to delete it. The std::filesystem calls that touch the disk take an
 * error_code, so a failing disk operation ends in a return value or an error text and not in an
 * exception. The helpers that build paths work on the text alone, while sameFile asks the file
 * system.
 */
#include "ScenarioFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* ScratchTemplate = "/tmp/vorn-scenario-XXXXXX";
constexpr const char* HexDigits = "0123456789abcdef";
constexpr int BitsPerHexDigit = 4;
constexpr unsigned LowNibble = 0x0F;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

constexpr const char* AssetFolders[] = {"sprites", "sound"};

bool makeScratchCopy(const std::string& dataDirectory, std::string& scratch, std::string& error) {
    std::error_code failure;
    if (!fs::is_directory(dataDirectory, failure)) {
        error = "the asset folder " + dataDirectory + " does not exist (build the assets, or pass --data)";
        return false;
    }
    // mkdtemp overwrites the X's in place, so it needs a writable copy of the template; the + 1
    // takes in the terminating NUL.
    std::vector<char> name(ScratchTemplate, ScratchTemplate + std::char_traits<char>::length(ScratchTemplate) + 1);
    if (mkdtemp(name.data()) == nullptr) {
        error = std::string("cannot make a folder like ") + ScratchTemplate;
        return false;
    }
    // Set before the copying starts, so a caller that gets false from a failed copy still has the
    // name of the folder to remove.
    scratch = name.data();
    // Only the generated pictures and sounds: a high score or achievement
    // record left in the folder by a game played there must not leak into a test.
    for (const char* folder : AssetFolders) {
        const fs::path source = fs::path(dataDirectory) / folder;
        // A folder missing from the assets is skipped and not an error; the scratch copy then
        // lacks it too.
        if (!fs::is_directory(source, failure)) continue;
        fs::copy(source, fs::path(scratch) / folder, fs::copy_options::recursive, failure);
        if (failure) {
            error = "cannot copy " + source.string() + " to " + scratch + ": " + failure.message();
            return false;
        }
    }
    return true;
}

void removeTree(const std::string& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string currentDirectory() {
    std::error_code failure;
    const fs::path here = fs::current_path(failure);
    return failure ? std::string(".") : here.string();
}

bool fileExists(const std::string& name) {
    std::error_code ignored;
    return fs::is_regular_file(name, ignored);
}

bool readWholeFile(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    // Stream buffer iterators take the bytes raw; formatted reading with >> would drop white
    // space.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeWholeFile(const std::string& name, const std::string& bytes, std::string& error) {
    const fs::path parent = fs::path(name).parent_path();
    std::error_code failure;
    // The result is not tested here: if the folders could not be made, opening the file fails and
    // is reported below.
    if (!parent.empty()) fs::create_directories(parent, failure);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only then is caught by the
    // test that follows.
    out.close();
    if (!out) {
        error = "cannot write " + name;
        return false;
    }
    return true;
}

void removeFileIfPresent(const std::string& name) { std::remove(name.c_str()); }

bool decodeHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigitValue(hex[i]);
        const int low = hexDigitValue(hex[i + 1]);
        // On this failure bytes keeps the pairs decoded so far; an odd length returns earlier and
        // leaves bytes untouched.
        if (high < 0 || low < 0) return false;
        // For "ac", high is 10 and low is 12: 10 << 4 is 160, and with 12 that makes 172, or 0xAC.
        bytes += static_cast<char>((high << BitsPerHexDigit) | low);
    }
    return true;
}

std::string encodeHex(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, 0xAC would be negative and index outside HexDigits; going through
        // unsigned char keeps it 172.
        const unsigned byte = static_cast<unsigned char>(c);
        hex += HexDigits[byte >> BitsPerHexDigit];
        hex += HexDigits[byte & LowNibble];
    }
    return hex;
}

bool readScriptLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return !in.bad();
}

std::string absoluteScriptPath(const std::string& name, const std::string& launchDirectory) {
    const fs::path path(name);
    // Only the text is normalised, links are not followed: "../t/a.txt" from "/work/run" gives
    // "/work/t/a.txt".
    return (path.is_absolute() ? path : fs::path(launchDirectory) / path).lexically_normal().string();
}

std::string siblingPath(const std::string& script, const std::string& file) {
    const fs::path path(file);
    if (path.is_absolute()) return path.lexically_normal().string();
    // An empty script has an empty parent, so file comes back merely normalised. A script ending
    // in '/' has that very folder as its parent.
    return (fs::path(script).parent_path() / path).lexically_normal().string();
}

bool sameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    // A path that does not exist gives false, so two names of the same missing file do not count
    // as the same.
    return fs::equivalent(one, other, error) && !error;
}
