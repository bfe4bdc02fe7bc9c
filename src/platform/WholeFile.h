#pragma once
// Every file the game writes is written whole or not at all. The new
// content goes to a temporary file beside the old one, reaches the disk, and
// takes the old one's place in one rename, which the folder then keeps. A
// failure (a full disk, a folder that cannot be written) leaves the old file
// as it was and says why in a few words; a process killed at any moment
// leaves the old file or the new one, and perhaps a temporary file, which
// the next start sweeps away (sweepTemporaryFiles).
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// The temporary files' names: "." + the file's name + this + six letters or
// digits. No file of the player's or of the game's data is named so.
constexpr const char* TemporaryFileMark = ".vorn-new-";
// The mode of a new file before the umask; an existing file keeps its own.
constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t SharedFileMode = 0644;
constexpr mode_t AnyoneFileMode = 0666;

enum class FileSync {
    // The new file and its name are on the disk before the write returns:
    // whatever the player keeps.
    ToDisk,
    // Whole against a kill, not against a power cut: for the files the game
    // makes afresh at every start, where a wait for the disk buys nothing.
    None,
};

// A link in the file's place is replaced by the new file, never written
// through (one line on standard error says so); a pipe or a device there is
// left as it is, and so is a link in place of the file's folder when that
// folder is named from the working folder (a folder of the game's own, such
// as replays/): the write then fails.

// One whole-or-nothing write in its steps, for a writer that has to look
// again before the new file takes the old one's place (the best score).
class WholeFileWriter {
public:
    // Creates the temporary file beside path, and path's folder when it is
    // missing.
    explicit WholeFileWriter(std::string path, mode_t newFileMode = PrivateFileMode, FileSync sync = FileSync::ToDisk);
    // Removes the temporary file unless it took the old file's place.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Adds bytes to the new content; false once any step has failed.
    bool write(std::string_view bytes);
    // Puts the new file in place of the old one; false, with the old file
    // as it was, when any step failed.
    bool commit();

    bool failed() const { return error_ != 0; }
    // Why it failed, naming the file: "cannot write FILE: REASON".
    std::string problem() const;
    // The errno of the step that failed, 0 when none did.
    int error() const { return error_; }

private:
    bool fail(const std::string& what);
    void discard();

    std::string path_;
    std::string name_;
    std::string temporary_;
    FileSync sync_;
    // The file's folder, which every step names the file from.
    int folder_ = -1;
    int descriptor_ = -1;
    bool replacesLink_ = false;
    std::string failedStep_;
    // Said in place of the errno's words, when set.
    std::string failedWhy_;
    int error_ = 0;
};

// Writes bytes to path whole or not at all (the steps above at once). On
// failure problem says why and the old file is as it was.
bool replaceFileWhole(const std::string& path, std::string_view bytes, std::string& problem,
                      mode_t newFileMode = PrivateFileMode);

// Adds bytes to the end of the file at path (created when missing) whole or
// not at all: a short write is taken back, so the file is the old one or
// the old one and all of bytes. A link, a pipe or anything but a plain file
// at path is refused. For a few bytes at a time (the achievement
// record's markers), where copying the whole file for each would be waste.
bool appendFileWhole(const std::string& path, std::string_view bytes, std::string& problem,
                     mode_t newFileMode = AnyoneFileMode);

// True for a plain file at path that the player made read-only: no write
// bit in its mode (which even root then respects here), or one this user
// may not write. A link or a missing file is not read-only.
bool readOnlyFile(const std::string& path);

// Removes from folder the temporary files that writers killed mid-write
// left: only names of the pattern above, never a link or a folder (nor
// anything in a folder of the game's own that is a link), and
// never one that a live writer (of this game or another) is still writing.
// Returns how many were removed.
int sweepTemporaryFiles(const std::string& folder);
