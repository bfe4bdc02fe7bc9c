/*
 * Reads a small file whole into memory and turns warnings into lines fit for a terminal. A read
 * goes through three checks in turn: the open, the kind and measured size of what was opened, and
 * the count of bytes that really arrived. Problems come back as a state and a message in the
 * TextFile, not as exceptions of its own. The message carries the path as given, so escaping is
 * left to whoever shows it.
 */
#include "platform/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t BytesPerKiB = 1024;
constexpr const char* CutMark = "...";
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned char LastPrintable = 0x7e;

// Reads errno as it stands, so call it right after the failed call, before another can change it.
std::string lastError(const std::string& what) { return what + ": " + std::strerror(errno); }

// 65536 gives "64 KiB", 1500 gives "1500 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes % BytesPerKiB == 0) return std::to_string(bytes / BytesPerKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

TextFile failedRead(TextFileState state, const std::string& problem) {
    TextFile file;
    file.state = state;
    file.problem = problem;
    return file;
}

// At most largest + 1 bytes: one byte past the limit is enough to refuse a
// file that grew after it was measured.
TextFile readBounded(int descriptor, const std::string& path, std::size_t largest) {
    TextFile file;
    file.state = TextFileState::Read;
    file.text.resize(largest + 1);
    std::size_t got = 0;
    // One read may bring fewer bytes than asked for, so it goes on until the end of the file or a
    // full buffer, which means too large.
    while (got < file.text.size()) {
        const ssize_t count = read(descriptor, file.text.data() + got, file.text.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failedRead(TextFileState::Unreadable, lastError("cannot read " + path));
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    if (got > largest) return failedRead(TextFileState::Refused, path + ": larger than " + sizeText(largest));
    file.text.resize(got);
    return file;
}

TextFile readOpenFile(int descriptor, const std::string& path, std::size_t largest) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return failedRead(TextFileState::Unreadable, lastError("cannot read " + path));
    // A pipe or a device could block the game or never end.
    if (!S_ISREG(status.st_mode)) return failedRead(TextFileState::Refused, path + ": not a plain file");
    // Refuses before the buffer is allocated; the size may be out of date by the time of reading,
    // so readBounded counts again.
    if (static_cast<std::uintmax_t>(status.st_size) > largest)
        return failedRead(TextFileState::Refused, path + ": larger than " + sizeText(largest));
    return readBounded(descriptor, path, largest);
}

// The escaped text, cut where it would pass `longest` characters.
std::string escapedLine(const std::string& text, std::size_t longest) {
    std::string shown;
    for (const char c : text) {
        // Without the cast a signed char such as 0xe9 would be widened to a negative int and print
        // as \xffffffe9.
        const auto byte = static_cast<unsigned char>(c);
        char piece[8] = {c, '\0'};
        if (byte < FirstPrintable || byte > LastPrintable) std::snprintf(piece, sizeof piece, "\\x%02x", byte);
        // A piece goes in whole or not at all, so no escape is split. The mark comes on top: a
        // limit of 200 can give 203 characters.
        if (shown.size() + std::strlen(piece) > longest) return shown + CutMark;
        shown += piece;
    }
    return shown;
}

}  // namespace

TextFile readTextFile(const std::string& path, std::size_t largest) {
    // Non-blocking, so that opening a pipe put in the file's place returns.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        // A default TextFile is in the Missing state, with no problem to report.
        if (errno == ENOENT) return TextFile{};
        return failedRead(TextFileState::Unreadable, lastError("cannot read " + path));
    }
    TextFile file = readOpenFile(descriptor, path, largest);
    close(descriptor);
    return file;
}

std::string escapedText(const std::string& text) { return escapedLine(text, std::string::npos); }

void addShownWarnings(const std::string& fileName, const std::vector<std::string>& warnings,
                      std::vector<std::string>& shown) {
    // Seven warnings give five lines and "... and 2 more warnings".
    const std::size_t listed = std::min(warnings.size(), MostWarningsShown);
    for (std::size_t i = 0; i < listed; ++i) shown.push_back(escapedLine(warnings[i], LongestWarningShown));
    const std::size_t rest = warnings.size() - listed;
    if (rest == 0) return;
    shown.push_back(escapedLine(fileName, LongestWarningShown) + ": ... and " + std::to_string(rest) + " more warning" +
                    (rest == 1 ? "" : "s"));
}
