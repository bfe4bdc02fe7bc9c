#pragma once
// What the server reads of a submitted game before it plays it: the replay
// whole, under the game's own limits, and the few things that refuse it
// without a play (tests/fuzz, target replay-header). The totals are never
// taken from here: they come from playing the game.
#include "replay/ReplayFile.h"

#include <cstdint>
#include <optional>
#include <string>

struct SubmittedGame {
    TicketDeal deal;
    // The length the file claims: it only sets the time the play may take.
    std::int64_t claimedMs = 0;
};

// Why the game is refused before it is played, or nothing (and game filled).
std::optional<std::string> refusalBeforePlay(const std::string& bytes, SubmittedGame& game);
