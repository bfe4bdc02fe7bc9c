#include "achievements/AchievementRecord.h"

#include "platform/Messages.h"
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool isMarker(char byte) {
    return std::find(AchievementMarker.begin(), AchievementMarker.end(), static_cast<std::uint8_t>(byte)) !=
           AchievementMarker.end();
}

char markerOf(int achievement) {
    return static_cast<char>(AchievementMarker[static_cast<std::size_t>(achievement - 1)]);
}

// The markers of text, each once, in the order of the achievements.
std::string markersIn(const std::string& text) {
    std::string held;
    for (int achievement = 1; achievement <= AchievementCount; ++achievement) {
        if (text.find(markerOf(achievement)) != std::string::npos) held += markerOf(achievement);
    }
    return held;
}

AchievementRecord unreadable(const std::string& why) {
    AchievementRecord record;
    record.readable = false;
    record.onlyMarkers = false;
    record.problem = std::string(AchievementRecordPath) + ": " + why;
    return record;
}

// At most AchievementReadBytes of the open file, and whether it held more.
std::string readStart(int descriptor, bool& more) {
    std::string bytes(AchievementReadBytes + 1, '\0');
    std::size_t got = 0;
    ssize_t count = 0;
    while (got < bytes.size() && (count = read(descriptor, &bytes[got], bytes.size() - got)) != 0) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        got += static_cast<std::size_t>(count);
    }
    more = got > AchievementReadBytes;
    bytes.resize(std::min(got, AchievementReadBytes));
    return bytes;
}

AchievementRecord readOpenRecord(int descriptor, bool link) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return unreadable(std::strerror(errno));
    // A pipe or a device could block the game or never end.
    if (!S_ISREG(status.st_mode)) return unreadable("not a plain file");
    bool more = false;
    const std::string bytes = readStart(descriptor, more);
    AchievementRecord record;
    // Read as text: a zero byte ends it and hides whatever follows.
    record.held = markersIn(bytes.substr(0, bytes.find('\0')));
    record.onlyMarkers = !link && !more && std::all_of(bytes.begin(), bytes.end(), isMarker);
    record.size = bytes.size();
    return record;
}

void warnNotKept(const std::string& problem) { printMessage("the achievements reached were not kept: " + problem); }

}  // namespace

AchievementRecord readAchievementRecord() {
    struct stat status {};
    if (lstat(AchievementRecordPath, &status) != 0) {
        if (errno == ENOENT) return AchievementRecord{};
        return unreadable(std::strerror(errno));
    }
    // Without blocking, so that a pipe in the record's place cannot hang the
    // start; a link is read where it points, but never written through.
    const int descriptor = open(AchievementRecordPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return unreadable(std::strerror(errno));
    AchievementRecord record = readOpenRecord(descriptor, S_ISLNK(status.st_mode));
    close(descriptor);
    return record;
}

void appendAchievementMarkers(const std::vector<int>& achievements) {
    const AchievementRecord record = readAchievementRecord();
    std::string added;
    for (const int achievement : achievements) {
        if (achievement < 1 || achievement > AchievementCount) continue;
        const char marker = markerOf(achievement);
        if (record.held.find(marker) == std::string::npos && added.find(marker) == std::string::npos) added += marker;
    }
    if (added.empty()) return;
    if (!record.readable) {
        warnNotKept(record.problem + " (it is not written over)");
        return;
    }
    if (readOnlyFile(AchievementRecordPath)) {
        warnNotKept(std::string(AchievementRecordPath) + " is read-only");
        return;
    }
    std::string problem;
    // Appended whole when every Vorn still reads all of it; otherwise the
    // record anew, whole or not at all. Either way a full disk or a kill
    // leaves it as it was or with all of the new markers.
    const bool appends = record.onlyMarkers && record.size + added.size() <= AchievementCountedBytes;
    const bool kept =
        appends ? appendFileWhole(AchievementRecordPath, added, problem)
                : replaceFileWhole(AchievementRecordPath, markersIn(record.held + added), problem, AnyoneFileMode);
    if (!kept) warnNotKept(problem);
}

void readAchievementUnlocks(UnlockFlags& unlocked) {
    const std::string held = readAchievementRecord().held;
    for (int i = 0; i < AchievementCount; ++i) {
        if (held.find(markerOf(i + 1)) != std::string::npos) unlocked[static_cast<std::size_t>(i)] = 1;
    }
}

std::string readAchievementRecordStart() { return readAchievementRecord().held; }

void replaceAchievementRecord(const std::string& start) {
    std::string problem;
    if (replaceFileWhole(AchievementRecordPath, start, problem, AnyoneFileMode)) return;
    printMessage("the achievement record of the replay was not set: " + problem);
}
