// Games on a ticket against the real game, headless: the ticket alone deals
// the board, whatever was played before; the replay keeps the ticket, starts
// as its deal and plays to its end, its wall clock the ticket's; a start or
// a clock that the file chose is told apart.
#include "GameState.h"
#include "HeadlessSession.h"
#include "ScriptLines.h"
#include "ScriptRunner.h"
#include "TicketGames.h"

#include "app/FrameTimer.h"
#include "base/GameTap.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "game/Game.h"
#include "replay/GameSnapshot.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/TicketStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The headless session is started once for the whole binary (HeadlessEnvironment, in ReplayGameTest.cpp).

const GameTicket Ticket{"t-1", 424242, 1700000000};

// What the deal decides: the tiles, the waiting balls, the bonuses.
std::vector<int> dealt() {
    const Game& g = game();
    std::vector<int> kinds;
    for (int i = 0; i < CellCount; ++i) kinds.push_back(g.tileGrid.tile(i).kind());
    for (const BallColumn& column : g.ballRelease.columns) {
        for (const Ball& ball : column) kinds.push_back(ball.kind);
    }
    return kinds;
}

std::vector<int> dealAfter(unsigned earlierSeed, const GameTicket& ticket) {
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("ticket-deal", launchDirectory(), harness, state);
    seedGameRand(earlierSeed);
    for (unsigned i = 0; i < earlierSeed % 17; ++i) periodicReseed();
    holdTicket(ticket);
    runLines(runner, NewGameFromTheTitle);
    dropTicket();
    return dealt();
}

// A game of half a minute on the ticket, recorded as the game records it.
Replay recordTicketGame() {
    return recordOnTicket(Ticket, "test", [](ScriptRunner& runner) {
        runLines(runner,
                 {"frames 200", "key r", "key down return", "frames 150", "key up return", "key q", "frames 400"});
    });
}

// Played to its end: empty when it ended as recorded, else why not.
std::string playedThrough(const Replay& replay) {
    std::string problem;
    if (!startIsTicketDeal(replay, problem)) return problem;
    ReplayPlayer player(replay);
    if (!playReplayThrough(player, replay, problem)) return problem;
    return player.endedAsRecorded() ? "" : describeReplayEnd(player, replay);
}

// The start with one field of the game changed.
SnapshotValues startChanged(const Replay& replay, const std::function<void()>& change) {
    std::string problem;
    EXPECT_TRUE(restoreSnapshot(replay.start, problem)) << problem;
    change();
    return takeSnapshot();
}

}  // namespace

TEST(TicketGame, DealsTheSameBoardWhateverCameBefore) {
    const std::vector<int> first = dealAfter(1, Ticket);
    EXPECT_EQ(dealAfter(77777, Ticket), first);
    EXPECT_EQ(dealAfter(5, Ticket), first);
    GameTicket other = Ticket;
    other.seed += 1;
    EXPECT_NE(dealAfter(1, other), first);
}

TEST(TicketGame, ItsReplayKeepsTheTicketAndPlaysToItsEnd) {
    const Replay replay = recordTicketGame();
    ASSERT_TRUE(replay.header.ticket.has_value());
    EXPECT_EQ(replay.header.ticket->ticket.id, Ticket.id);
    EXPECT_EQ(replay.header.ticket->ticket.seed, Ticket.seed);
    EXPECT_EQ(replay.header.ticket->ticket.issued, Ticket.issued);
    EXPECT_EQ(playedThrough(replay), "");
}

// Each edit of a recorded game that would let the file choose its luck or
// its pace, and the first words of why it is refused.
TEST(TicketGame, AStartOrClockTheFileChoseIsRefused) {
    const Replay recorded = recordTicketGame();
    struct Case {
        const char* name;
        std::function<void(Replay&)> edit;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"another seed", [](Replay& r) { r.header.ticket->ticket.seed += 1; }, "the game does not start as"},
        {"a tile of its own",
         [](Replay& r) { r.start = startChanged(r, [] { game().tileGrid.tile(7).setKind(DeadTile); }); },
         "the game does not start as"},
        {"the generator moved on", [](Replay& r) { r.start = startChanged(r, [] { gameRand(); }); },
         "the game does not start as"},
        {"the next ball far off",
         [](Replay& r) { r.start = startChanged(r, [] { nextBallTick += 10 * 60 * TicksPerSecond; }); },
         "game.nextBallTick lies"},
        {"another moment of issue", [](Replay& r) { r.header.ticket->ticket.issued += 3600; },
         "the replay departs from the recorded game"},
        {"no ticket", [](Replay& r) { r.header.ticket.reset(); }, "played on no ticket"},
    };
    for (const Case& c : cases) {
        Replay edited = recorded;
        c.edit(edited);
        const std::string why = playedThrough(edited);
        EXPECT_EQ(why.rfind(c.refusal, 0), 0u) << c.name << ": " << why;
    }
}
