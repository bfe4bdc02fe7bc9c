#pragma once
// The workers that verify queued games, apart from the threads that answer
// requests: each claims the oldest game no other worker (of any server on
// the same database) holds, judges it and writes its verdict.
#include "ServerClock.h"
#include "Store.h"
#include "Verifier.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The verdict on a claimed game: what refuses it before a play, its ticket
// as the store has it, then the play itself.
Verdict judgeGame(GameClaim& claim, const VerifierSetup& setup);

class Verification {
public:
    Verification(Store& store, VerifierSetup setup, int workers);
    ~Verification();
    Verification(const Verification&) = delete;
    Verification& operator=(const Verification&) = delete;

    // A game was queued: an idle worker looks at once.
    void wake();

private:
    void work();
    bool verifyOne();

    Store& store_;
    VerifierSetup setup_;
    std::atomic<bool> stopping_{false};
    std::mutex lock_;
    std::condition_variable idle_;
    std::vector<std::thread> workers_;
};
