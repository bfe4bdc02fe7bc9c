/*
 * Reads and writes the small text file that remembers the tutorial's progress. Reading goes from
 * the whole file to lines, from a line to its key and value, and for the lessons on to single
 * words; each step adds what it understands to one LessonRecord. Damage never stops the reading:
 * the helpers return a reason, empty when all is well, and parseLessonRecord puts the file name
 * and line number before it. Writing formats the record anew, so comments a player added to the
 * file are not kept.
 */
#include "platform/LessonRecord.h"

#include "platform/TextFiles.h"
#include "platform/TextSpaces.h"
#include "platform/WholeFile.h"

#include <algorithm>

namespace {

// Begins with CommentMark and ends its own line, so reading the file back drops it as a comment.
constexpr const char* FileHeading = "# Vorn's First steps, kept between runs.\n";
constexpr char CommentMark = '#';
constexpr char Separator = '=';
constexpr const char* DoneKey = "done";
constexpr const char* OfferedKey = "offered";
constexpr const char* TrueWord = "true";
constexpr const char* FalseWord = "false";
// Longer words are no lesson number, whatever their digits.
constexpr std::size_t LongestNumber = 2;

// Two digits at most keep value below 100, so it cannot overflow. "07" is read as 7; "0", "17" and
// "+3" are refused, and number is then left untouched.
bool readLessonNumber(const std::string& word, int& number) {
    if (word.empty() || word.size() > LongestNumber) return false;
    int value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MostLessons) return false;
    number = value;
    return true;
}

// Runs of spaces, also at either end, give no empty words.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isTextSpace(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !isTextSpace(text[end])) ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The lessons of a `done` line; a word that is no lesson number is one warning.
std::string readDone(const std::string& value, LessonRecord& record) {
    std::string why;
    for (const std::string& word : wordsOf(value)) {
        int number = 0;
        if (readLessonNumber(word, number)) {
            record.done.push_back(number);
        } else if (why.empty()) {
            // Only the first bad word of a line is reported, but the good ones around it are kept:
            // "3 x 1 3 20" gives lessons 1 and 3 and one warning, about "x".
            why = "done takes lesson numbers 1 to " + std::to_string(MostLessons) + ", not \"" + word + "\"";
        }
    }
    // unique drops only neighbours that are equal, so the sort must come first. Both cover the
    // whole list, which lets a second `done` line add to the first.
    std::sort(record.done.begin(), record.done.end());
    record.done.erase(std::unique(record.done.begin(), record.done.end()), record.done.end());
    return why;
}

std::string readLine(const std::string& line, LessonRecord& record) {
    // The comment is cut off before the line is split, so a '=' behind '#' does not count. Without
    // a '#', find gives npos and substr takes the whole line.
    const std::string text = trimSpaces(line.substr(0, line.find(CommentMark)));
    if (text.empty()) return "";
    const std::size_t separator = text.find(Separator);
    if (separator == std::string::npos) return "not a \"key = value\" line, skipped";
    const std::string key = trimSpaces(text.substr(0, separator));
    const std::string value = trimSpaces(text.substr(separator + 1));
    if (key == DoneKey) {
        const std::string why = readDone(value, record);
        return why.empty() ? "" : why + " (skipped)";
    }
    if (key == OfferedKey) {
        if (value != TrueWord && value != FalseWord)
            return "offered takes true or false, not \"" + value + "\", skipped";
        // If the key appears twice, the last valid line wins; a bad value leaves the earlier one
        // standing.
        record.offered = value == TrueWord;
        return "";
    }
    return "unknown key \"" + key + "\", line skipped";
}

}  // namespace

LessonRecord parseLessonRecord(const std::string& text, const std::string& fileName,
                               std::vector<std::string>& warnings) {
    LessonRecord record;
    std::size_t start = 0;
    // Blank and comment lines are counted too, so the number matches what an editor shows. A last
    // line without a newline is still read.
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string why = readLine(text.substr(start, end - start), record);
        if (!why.empty()) warnings.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + why);
        start = end + 1;
    }
    return record;
}

std::string formatLessonRecord(const LessonRecord& record) {
    std::string done;
    // Each number brings its own space in front, so an empty list gives "done =" and 1, 2 gives
    // "done = 1 2". Numbers are not checked here: one outside 1 to MostLessons would be refused
    // when read back.
    for (const int number : record.done) done += " " + std::to_string(number);
    return std::string(FileHeading) + DoneKey + " =" + done + "\n" + OfferedKey + " = " +
           (record.offered ? TrueWord : FalseWord) + "\n";
}

LessonRecordRead readLessonRecord(const std::string& path, std::vector<std::string>& warnings) {
    LessonRecordRead read;
    const TextFile file = readTextFile(path);
    // readable stays true here, so the caller may create the file.
    if (file.state == TextFileState::Missing) return read;
    if (file.state != TextFileState::Read) {
        read.readable = false;
        warnings.push_back(file.problem);
        return read;
    }
    std::vector<std::string> found;
    read.record = parseLessonRecord(file.text, path, found);
    addShownWarnings(path, found, warnings);
    return read;
}

bool writeLessonRecord(const std::string& path, const LessonRecord& record, std::string& problem) {
    // A file the player made read-only is left as it is.
    if (readOnlyFile(path)) {
        problem = path + " is read-only";
        return false;
    }
    return replaceFileWhole(path, formatLessonRecord(record), problem, SharedFileMode);
}
