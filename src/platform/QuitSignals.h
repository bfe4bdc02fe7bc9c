#pragma once
// SIGTERM and SIGINT end the game cleanly through SDL's quit event; SIGHUP
// (the terminal closed) and SIGQUIT take the same clean quit, so that no
// unpacked picture is left behind.

// Installs the handlers of SIGHUP and SIGQUIT, each unless the signal is
// ignored (as under nohup). The handlers only note the signal.
void installQuitSignals();

// True once SIGHUP or SIGQUIT has arrived.
bool quitSignalled();
