#pragma once
// Plays a submitted game in a child process of its own (vorn-verify), under
// a CPU limit by the game's length and a wall-clock limit beside it, and
// reads back what the game played to.
#include "base/Ticket.h"

#include <cstdint>
#include <string>

struct PlayResult {
    // False when the game could not be judged at all (the verifier did not
    // start or run): the game stays queued for another try.
    bool judged = true;
    bool ok = false;
    std::string reason;
    std::int64_t total = 0, rounds = 0, difficulty = 0, frames = 0, playedMs = 0;
};

struct VerifierSetup {
    std::string program;
    std::string data;
};

// The CPU seconds a game claiming `claimedMs` of play may take.
long cpuSecondsFor(std::int64_t claimedMs);

PlayResult playInChild(const VerifierSetup& setup, const std::string& replay, const GameTicket& issued,
                       std::int64_t claimedMs);
