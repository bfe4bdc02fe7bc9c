// A replay file's content as the game reads it, after its gzip layer: the
// header, the saved game it starts from, the achievement record and the
// passes; a replay the reader takes is then put in place and its first
// passes played through the real game, headless. Whatever the file holds,
// what the player is told about it is one printable line.
#include "FuzzSupport.h"

#include "HeadlessSession.h"

#include "achievements/AchievementRecord.h"
#include "base/GameTap.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace {
// A few passes reach the frame checks and the recorded events; a whole
// game would make each input as slow as a game.
constexpr int MostPassesPlayed = 4;
constexpr std::size_t LongestMessage = 1024;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SessionOptions options;
    options.dataDirectory = VORN_DATA_DIR;
    std::string error;
    require(startHeadlessSession(options, "vorn-fuzz-replay", error), "the game starts headless");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Replay replay;
    std::string problem;
    if (!decodeReplay(std::vector<std::uint8_t>(data, data + size), replay, problem)) {
        require(printable(problem) && problem.size() <= LongestMessage, "a refusal says why in one line");
        return 0;
    }
    require(printable(replay.header.gameVersion), "the version a replay names is printable");
    ReplayPlayer player(replay);
    if (!player.begin(problem)) {
        require(printable(problem) && problem.size() <= LongestMessage, "a refusal says why in one line");
        return 0;
    }
    replaceAchievementRecord(replay.achievementRecord);
    setGameTap(&player);
    for (int pass = 0; pass < MostPassesPlayed && player.playPass() == ReplayState::Playing; ++pass) {}
    setGameTap(nullptr);
    const std::string summary = describeReplayEnd(player, replay);
    require(printable(summary) && summary.size() <= LongestMessage, "the end of a replay is told in one line");
    return 0;
}
