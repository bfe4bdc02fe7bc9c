// vorn-write-loop: one kind of the game's files, written by the game's own
// code in a folder, over and over (or once), and checked afterwards.
//
//     vorn-write-loop KIND FOLDER           write for ever, alternating two contents;
//                                           prints "writing" once the first write is done
//     vorn-write-loop --once KIND FOLDER    one write, as the game does it; exit 0 whether
//                                           or not it succeeded (the game plays on)
//     vorn-write-loop --check KIND FOLDER   exit 0 when the file is one the loop writes,
//                                           whole; 1 and one line why otherwise
//     vorn-write-loop --sweep KIND FOLDER   the game's start-up sweep of the temporary
//                                           files a kill left, with FOLDER as the game's
//                                           folder
//
// KIND is one of score, achievements, settings, best-games, replay, pictures.
#include "achievements/AchievementRecord.h"
#include "app/Shell.h"
#include "game/HighScore.h"
#include "gfx/PackedPicture.h"
#include "platform/BestGames.h"
#include "platform/Settings.h"
#include "platform/TextFiles.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStream.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ExitBadCommandLine = 2;
constexpr int ExitNotWhole = 1;
constexpr const char* Usage =
    "usage: vorn-write-loop [--once | --check] KIND FOLDER\n"
    "  KIND: score, achievements, settings, best-games, replay, pictures\n";

// Scores of exactly this many digits: a score file cut short has fewer.
constexpr int FirstScore = 100000000;
constexpr int LastScore = 999999999;
constexpr const char* SettingsName = "settings.ini";
constexpr const char* ReplayName = "game.vrnreplay";
// A replay's passes and a picture's pixels: large enough that a kill mostly
// lands inside their write, and not packed to nothing by gzip.
constexpr std::size_t ReplayPassBytes = 256 * 1024;
constexpr std::size_t PictureBytes = 1024 * 1024;
constexpr const char* PackedName = "pic.vrn";
constexpr const char* UnpackedName = "pic.vrn.un";
// The packed picture's two contents; pic.vrn is a link to one of them.
constexpr const char* PackedVariants[2] = {"pic-a.gz", "pic-b.gz"};
constexpr const char* LinkBeingMade = "pic.vrn.link";
// The achievement records the loop starts from: an earlier Vorn's, past the
// 16 bytes it read, and a short one; and the markers of achievements 2 and 3.
constexpr const char* LongRecord = "\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac\xac";
constexpr const char* ShortRecord = "\xac";
constexpr const char AddedMarkers[] = "\x60\x23";

std::string readWhole(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that differ between the two variants and do not pack to nothing.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 64);
    return bytes;
}

StoredSettings settingsVariant(int which) {
    StoredSettings settings;
    settings.guides = false;
    if (which == 0) {
        settings.difficulty = 1;
        return settings;
    }
    settings.difficulty = 4;
    settings.sound = false;
    settings.scale = 2;
    settings.fullscreen = true;
    settings.musicVolume = 3;
    settings.effectsVolume = 7;
    settings.keys[0] = "space";
    return settings;
}

BestGames bestGamesVariant(int which) {
    BestGames table;
    const int count = which == 0 ? 3 : BestGamesKept;
    for (int i = 0; i < count; ++i) {
        const std::int32_t total = (which == 0 ? 5000 : 9000) - 100 * i;
        table.push_back(BestGame{total, 7 - i % 3, i % StoredDifficultyCount, 1700000000 + 3600 * i,
                                 i % 2 == 0 ? "2024-05-01-140210-" + std::to_string(total) + ".vrnreplay" : ""});
    }
    return table;
}

Replay replayVariant(int which) {
    Replay replay;
    replay.header.gameVersion = VORN_VERSION;
    replay.header.finalScore = which == 0 ? 256 : 784;
    replay.header.rounds = which == 0 ? 4 : 7;
    replay.header.frames = 9000;
    replay.header.ending = ReplayEnding::GameOver;
    replay.header.startedAt = 1700000000;
    replay.header.durationMs = 300000;
    replay.start = {1, 2, 3, which};
    replay.achievementRecord = which == 0 ? "\xac" : "\xac`";
    const std::string passes = noise(ReplayPassBytes, 11u + static_cast<unsigned>(which));
    replay.passes.assign(passes.begin(), passes.end());
    replay.passes.back() = static_cast<std::uint8_t>(ReplayOp::End);
    return replay;
}

std::string pictureVariant(int which) { return "BM" + noise(PictureBytes, 21u + static_cast<unsigned>(which)); }

// The packed variants, written once beside the link the unpacking reads.
void preparePackedPictures() {
    for (int which = 0; which < 2; ++which) {
        if (access(PackedVariants[which], F_OK) == 0) continue;
        const std::string bytes = pictureVariant(which);
        gzFile packed = gzopen(PackedVariants[which], "wb");
        if (packed == nullptr) continue;
        gzwrite(packed, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(packed);
    }
}

// pic.vrn pointed at one variant in one step, so that the packed file the
// unpacking reads is always whole.
void pointPackedPictureAt(int which) {
    unlink(LinkBeingMade);
    if (symlink(PackedVariants[which], LinkBeingMade) == 0) rename(LinkBeingMade, PackedName);
}

class Writer {
public:
    explicit Writer(std::string kind) : kind_(std::move(kind)) {}

    bool known() const {
        for (const char* name : {"score", "achievements", "settings", "best-games", "replay", "pictures"})
            if (kind_ == name) return true;
        return false;
    }

    // One write of the next content, as the game writes this kind of file.
    void writeNext() {
        const int which = static_cast<int>(count_++ % 2);
        std::string problem;
        if (kind_ == "score") {
            if (nextScore_ == 0) nextScore_ = std::max(readHighScore() + 1, FirstScore);
            recordHighScore(nextScore_++);
        } else if (kind_ == "achievements") {
            writeNextRecord();
        } else if (kind_ == "settings") {
            if (!writeSettingsFile(SettingsName, settingsVariant(which), problem))
                std::fprintf(stderr, "vorn: %s\n", problem.c_str());
        } else if (kind_ == "best-games") {
            if (!writeBestGamesFile(BestGamesFileName, bestGamesVariant(which), problem))
                std::fprintf(stderr, "vorn: %s\n", problem.c_str());
        } else if (kind_ == "replay") {
            if (!saveReplay(ReplayName, replayVariant(which), problem))
                std::fprintf(stderr, "vorn: %s\n", problem.c_str());
        } else if (kind_ == "pictures") {
            preparePackedPictures();
            pointPackedPictureAt(which);
            startUnpacking({PackedName});
            finishUnpacking();
        }
    }

    // The next write puts the other content in place of the one there, so
    // that a single write (--once) always changes the file.
    void followWhatIsThere() {
        bool found = false;
        count_ = variantHeld(readWhole(path(), found)) == 0 ? 1 : 0;
    }

    // Empty when the file is whole and one of those written; otherwise why not.
    std::string check() const {
        bool found = false;
        const std::string bytes = readWhole(path(), found);
        if (!found) return path() + " is missing";
        if (bytes.empty()) return path() + " is empty";
        if (kind_ == "score") return checkScore(bytes);
        if (kind_ == "achievements") return checkAchievements(bytes);
        if (variantHeld(bytes) >= 0) return "";
        return path() + " holds neither content written (" + std::to_string(bytes.size()) + " bytes)";
    }

private:
    std::string path() const {
        return kind_ == "score"          ? "highscore.vrn"
               : kind_ == "achievements" ? AchievementRecordPath
               : kind_ == "settings"     ? SettingsName
               : kind_ == "best-games"   ? BestGamesFileName
               : kind_ == "replay"       ? ReplayName
                                         : UnpackedName;
    }

    // 0 or 1 for the content written, -1 for anything else (and for the
    // kinds whose every write differs).
    int variantHeld(const std::string& bytes) const {
        for (int which = 0; which < 2; ++which) {
            if (kind_ == "settings" && bytes == formatSettings(settingsVariant(which))) return which;
            if (kind_ == "best-games" && bytes == formatBestGames(bestGamesVariant(which))) return which;
            if (kind_ == "pictures" && bytes == pictureVariant(which)) return which;
            if (kind_ == "replay" && replayHeld(which)) return which;
        }
        return -1;
    }

    static bool replayHeld(int which) {
        Replay replay;
        std::string problem;
        return loadReplay(ReplayName, replay, problem) && encodeReplay(replay) == encodeReplay(replayVariant(which));
    }

    static std::string checkScore(const std::string& text) {
        const int score = readHighScore();
        if (score < FirstScore || score > LastScore || std::to_string(score) != text)
            return "highscore.vrn holds \"" + escapedText(text) + "\", not a whole score";
        return "";
    }

    // The markers of the achievements 2 and 3, as a round end that crosses
    // two totals adds them, to a record without them: an earlier Vorn's
    // long record (written anew) and a short one (appended to) in turn,
    // each put back whole once they were added.
    void writeNextRecord() {
        if (readAchievementRecord().held.find(AddedMarkers[1]) == std::string::npos) {
            appendAchievementMarkers({2, 3});
            return;
        }
        replaceAchievementRecord(records_++ % 2 == 0 ? LongRecord : ShortRecord);
    }

    // One of the records put in place, or one with both markers added.
    static std::string checkAchievements(const std::string& bytes) {
        for (const std::string& written : {std::string(LongRecord), std::string(ShortRecord), std::string(AddedMarkers),
                                           std::string(ShortRecord) + AddedMarkers}) {
            if (bytes == written) return "";
        }
        return "ach.vrn holds \"" + escapedText(bytes) + "\", not a record written whole";
    }

    std::string kind_;
    unsigned long count_ = 0;
    unsigned long records_ = 0;
    int nextScore_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string mode;
    if (!arguments.empty() && (arguments[0] == "--once" || arguments[0] == "--check" || arguments[0] == "--sweep")) {
        mode = arguments[0];
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 2) {
        std::fputs(Usage, stderr);
        return ExitBadCommandLine;
    }
    Writer writer(arguments[0]);
    if (!writer.known() || chdir(arguments[1].c_str()) != 0) {
        std::fprintf(stderr, "vorn-write-loop: unknown kind %s or no folder %s\n%s", arguments[0].c_str(),
                     arguments[1].c_str(), Usage);
        return ExitBadCommandLine;
    }
    if (mode == "--sweep") {
        sweepTemporaryFilesLeft({});
        return 0;
    }
    if (mode == "--check") {
        const std::string problem = writer.check();
        if (problem.empty()) return 0;
        std::printf("%s\n", problem.c_str());
        return ExitNotWhole;
    }
    writer.followWhatIsThere();
    writer.writeNext();
    if (mode == "--once") return 0;
    std::puts("writing");
    std::fflush(stdout);
    for (;;) writer.writeNext();
}
