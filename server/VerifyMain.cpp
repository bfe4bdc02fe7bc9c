// vorn-verify: plays one submitted game headless with the game's own code,
// the way the board server judges it, and prints one JSON line: what the
// game played to, or why it is refused. The server runs one a game, apart
// from the threads that answer requests (the game's code keeps its state in
// process-wide objects), under a CPU limit of its own.
//
//     vorn-verify --data DIR --seed N --issued SECONDS --cpu-seconds N < REPLAY
#include "online/BoardApi.h"

#include "HeadlessSession.h"

#include "achievements/AchievementRecord.h"
#include "app/FrameTimer.h"
#include "app/Shell.h"
#include "base/GameTap.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "replay/ReplayPlayer.h"
#include "replay/TicketStart.h"

#include <sys/resource.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr int ExitUsage = 2;
constexpr std::int64_t MostFrames = boardapi::MostGameMs * FramesPerSecond / 1000;

struct Options {
    std::string data;
    std::int64_t seed = -1;
    std::int64_t issued = 0;
    long cpuSeconds = 0;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--data") options.data = value;
        else if (name == "--seed") options.seed = std::stoll(value);
        else if (name == "--issued") options.issued = std::stoll(value);
        else if (name == "--cpu-seconds") options.cpuSeconds = std::stol(value);
        else return false;
    }
    return argc % 2 == 1 && !options.data.empty() && options.seed >= 0 && options.cpuSeconds > 0;
}

int refuse(const std::string& reason) {
    std::cout << nlohmann::json{{"ok", false}, {"reason", reason}}.dump() << std::endl;
    return 0;
}

// The ticket the replay names must be the one the server issued.
std::string ticketDifference(const Replay& replay, const Options& options) {
    const TicketDeal& deal = *replay.header.ticket;
    if (deal.ticket.seed != options.seed) return "the replay's ticket holds another seed than the one issued";
    if (deal.ticket.issued != options.issued) return "the replay's ticket holds another moment than the one issued";
    return "";
}

// Played pass by pass, no further than the longest game ranked.
std::string playToTheEnd(ReplayPlayer& player, const Replay& replay) {
    std::string problem;
    if (!player.begin(problem)) return problem;
    const std::int32_t lead = ticksAfter(player.firstPassTicks(), replay.header.ticket->dealtAt);
    if (lead < 0 || lead > static_cast<std::int32_t>(MostClockLeadAtDeal)) return "the game starts long after its deal";
    replaceAchievementRecord(replay.achievementRecord);
    setGameTap(&player);
    while (player.playPass() == ReplayState::Playing && player.framesPlayed() <= MostFrames) {}
    setGameTap(nullptr);
    if (player.framesPlayed() > MostFrames) return "the game is longer than three hours";
    if (player.state() == ReplayState::Departed) return player.departure();
    const std::string difference = player.differenceAtEnd();
    if (!difference.empty()) return "the replay ended differently: " + difference;
    if (menu().gameOverMode != 1) return "the game is not at a game over";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs("usage: vorn-verify --data DIR --seed N --issued SECONDS --cpu-seconds N < REPLAY\n", stderr);
        return ExitUsage;
    }
    const rlimit cpu{static_cast<rlim_t>(options.cpuSeconds), static_cast<rlim_t>(options.cpuSeconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    const std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    Replay replay;
    std::string problem;
    if (!readReplayBytes(bytes, replay, problem)) return refuse("a damaged file: " + problem);
    if (!replay.header.ticket) return refuse("played on no ticket of this server");
    const std::string different = ticketDifference(replay, options);
    if (!different.empty()) return refuse(different);
    SessionOptions session;
    session.dataDirectory = options.data;
    if (!startHeadlessSession(session, "vorn-verify", problem)) {
        std::fprintf(stderr, "vorn-verify: %s\n", problem.c_str());
        return ExitUsage;
    }
    if (!startIsTicketDeal(replay, problem)) return refuse(problem);
    ReplayPlayer player(replay);
    const std::string why = playToTheEnd(player, replay);
    removeUnpackedFiles();
    if (!why.empty()) return refuse(why);
    const Game& g = game();
    const Ticks played = ticksAfter(player.nextPassTicks(), replay.header.ticket->dealtAt);
    std::cout << nlohmann::json{{"ok", true},
                                {"total", g.totalScore},
                                {"rounds", g.roundsPlayed},
                                {"difficulty", g.difficulty},
                                {"frames", player.framesPlayed()},
                                {"playedMs", played}}
                     .dump()
              << std::endl;
    return 0;
}
