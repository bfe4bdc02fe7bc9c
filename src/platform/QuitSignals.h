#pragma once
// SIGTERM, SIGINT, SIGHUP (the terminal closed) and SIGQUIT all take the
// game's clean quit, so that no unpacked picture is left behind. The
// handlers are set at the very start, before anything is unpacked: SDL,
// finding them set, leaves them as they are.

// Installs the handlers of the four signals, each unless the signal is
// ignored (as under nohup). The handlers only note the signal.
void installQuitSignals();

// True once one of them has arrived.
bool quitSignalled();
