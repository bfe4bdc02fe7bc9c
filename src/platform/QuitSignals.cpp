#include "platform/QuitSignals.h"

#include <signal.h>

namespace {

volatile sig_atomic_t signalled = 0;

constexpr int QuitSignals[] = {SIGHUP, SIGQUIT, SIGINT, SIGTERM};

void noteQuitSignal(int) { signalled = 1; }

bool ignored(int signalNumber) {
    struct sigaction current {};
    return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the idle wait returns at once and the loop sees the flag.
    action.sa_flags = 0;
    for (const int signalNumber : QuitSignals) {
        if (!ignored(signalNumber)) sigaction(signalNumber, &action, nullptr);
    }
}

bool quitSignalled() { return signalled != 0; }
