/*
 * Checks that a replay begins where its ticket's deal would begin. The recorded start is loaded
 * into the game's shared state, its clocks are held against the moment of the deal, and the game
 * is then dealt anew and compared with the recording. The game's state is changed on the way and
 * not put back on failure.
 */
#include "replay/TicketStart.h"

#include "app/FrameTimer.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "game/Game.h"
#include "release/BallRelease.h"
#include "replay/GameSnapshot.h"

#include <utility>
#include <vector>

namespace {

// The start's clocks, each with its name: every moment a game sets ahead.
std::vector<std::pair<const char*, Ticks>> startClocks() {
    const Game& g = game();
    std::vector<std::pair<const char*, Ticks>> clocks{
        {"game.nextBallTick", nextBallTick},  {"game.focusHighlightEnd", focusHighlightEnd},
        {"game.flashEnd", flashEnd},          {"game.titleEffectStart", titleEffectStart},
        {"release.lastAddTick", lastAddTick}, {"bonus.slowMotionEnd", g.bonusBar.slowMotionEnd},
        {"frameTimer.next", frameTimer.next}};
    for (const BallColumn& column : g.ballRelease.columns) {
        for (const Ball& ball : column) clocks.emplace_back("release.balls.lastMove", ball.lastMove);
    }
    return clocks;
}

bool clocksNearTheDeal(Ticks dealtAt, std::string& problem) {
    for (const auto& [name, moment] : startClocks()) {
        // The difference is signed, so a moment before the deal passes; only one over sixty
        // seconds ahead is refused.
        if (ticksAfter(moment, dealtAt) <= static_cast<std::int32_t>(MostClockLeadAtDeal)) continue;
        problem = std::string(name) + " lies " + std::to_string(ticksAfter(moment, dealtAt)) + " ms past the deal";
        return false;
    }
    return true;
}

}  // namespace

bool startIsTicketDeal(const Replay& replay, std::string& problem) {
    const std::optional<TicketDeal>& deal = replay.header.ticket;
    if (!deal) {
        problem = "played on no ticket";
        return false;
    }
    // The order matters: startClocks() reads the live game, which holds the replay's clocks only
    // once the snapshot is restored.
    if (!restoreSnapshot(replay.start, problem) || !clocksNearTheDeal(deal->dealtAt, problem)) return false;
    // The luck first, then the deal, as a game started on the ticket has it.
    dropTicket();
    startTicketLuck(*deal);
    game().newGame();
    stopCountingWallClock();
    // On success the game stands in the replay's start, ready to play on.
    if (takeSnapshot() == replay.start) return true;
    problem = "the game does not start as its ticket deals it";
    return false;
}
