// best-games.txt as the game reads it: the ten best games, best first,
// whatever the file holds; what the player is shown about the file stays a
// few short printable lines, and reading it never holds much memory.
#include "FuzzSupport.h"

#include "platform/BestGames.h"
#include "platform/TextFiles.h"

#include <algorithm>

namespace {

constexpr const char* FileName = "best-games.txt";
constexpr std::size_t LongestMessage = LongestWarningShown + 64;
constexpr std::size_t MostBytesHeld = std::size_t{8} << 20;

bool bestFirst(const BestGames& games) {
    return std::is_sorted(games.begin(), games.end(), [](const BestGame& a, const BestGame& b) {
        return a.total != b.total ? a.total > b.total : a.endedAt < b.endedAt;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(FileName, data, size);
    std::vector<std::string> warnings;
    AllocationPeak::start();
    const BestGamesRead read = readBestGamesFile(FileName, warnings);
    require(AllocationPeak::peak() <= MostBytesHeld, "reading the best games holds little memory");
    requireShownMessages(warnings, MostWarningsShown + 1, LongestMessage);
    if (size > LargestTextFile) require(!read.readable && read.games.empty(), "a large file is refused");
    require(read.games.size() <= static_cast<std::size_t>(BestGamesKept), "at most ten games");
    require(bestFirst(read.games), "the best game first");
    for (const BestGame& game : read.games) {
        require(game.total >= 0 && game.rounds >= 0 && game.difficulty >= 0, "no negative number");
        require(printable(game.replay), "a replay's name printable");
    }

    // What the game writes back, it reads back the same, without a word.
    std::vector<std::string> again;
    require(parseBestGames(formatBestGames(read.games), FileName, again) == read.games && again.empty(),
            "the table written reads back unchanged");
    return 0;
}
